#pragma once
// One piece of data kept in a cache folder between runs: its bytes behind a header (magic,
// kind version, size) and followed by a checksum, written through a temporary file and a
// rename so that a crash never leaves half a file under the name.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace CacheFile {
// The kept bytes of one file, mapped read-only (no copy) while this lives.
class Contents {
  public:
    Contents() = default;
    ~Contents();
    Contents(const Contents&) = delete;
    Contents& operator=(const Contents&) = delete;

    std::span<const char> bytes() const { return bytes_; }

  private:
    friend bool Load(const std::string&, const std::string&, uint32_t, Contents&, std::string&);
    void Release();
    void* map_ = nullptr;
    size_t mapSize_ = 0;
    std::span<const char> bytes_;
};

// The file of name in dir.
std::string PathOf(const std::string& dir, const std::string& name);
// Keeps bytes under name. False, with error saying why, when the file cannot be written.
bool Save(const std::string& dir, const std::string& name, uint32_t version,
          const std::vector<char>& bytes, std::string& error);
// The bytes kept under name with this version. False when there are none: error stays empty
// when no file exists and says what is wrong with one that cannot be used (damaged, truncated,
// of another version).
bool Load(const std::string& dir, const std::string& name, uint32_t version, Contents& contents,
          std::string& error);
}  // namespace CacheFile
