#pragma once
// One piece of content kept in a cache folder between runs: its bytes behind a header (magic,
// kind version, size) and followed by a checksum, written through a temporary file and a
// rename so that a crash never leaves half a file under the name.
#include <cstdint>
#include <string>
#include <vector>

namespace CacheFile {
// The file of name in dir.
std::string PathOf(const std::string& dir, const std::string& name);
// Keeps bytes under name. False, with error saying why, when the file cannot be written.
bool Save(const std::string& dir, const std::string& name, uint32_t version,
          const std::vector<char>& bytes, std::string& error);
// The bytes kept under name with this version. False when there are none: error stays empty
// when no file exists and says what is wrong with one that cannot be used (damaged, truncated,
// of another version).
bool Load(const std::string& dir, const std::string& name, uint32_t version,
          std::vector<char>& bytes, std::string& error);
}  // namespace CacheFile
