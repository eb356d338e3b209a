/*
 * Stores a block of bytes as one file and accepts it again only if it is whole. A file is a
 * 16-byte header, the bytes and an 8-byte checksum of them, so 100 bytes take 124. Loading checks
 * length, format, version, size and checksum in that order before it reports success.
 */
#include "content/scenes/CacheFile.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
constexpr uint32_t kMagic = 0x43465a5a;  // "ZZFC"

// Written and read as raw memory, so field order, field types and the machine's byte order are
// part of the format.
struct Header {
    uint32_t magic, version;
    uint64_t size;
};

// Word-wise, so that checking megabytes of samples stays well under a millisecond.
uint64_t Checksum(const char* p, size_t n) {
    // The length is mixed into the seed, so it counts towards the result as well as the bytes.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // Copied with memcpy because p + i need not be aligned for a 64-bit read.
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    // The last 0 to 7 bytes go one at a time: 20 bytes are two words and four single bytes.
    for (; i < n; ++i) h = (h ^ (unsigned char)p[i]) * 0x100000001b3ull;
    return h;
}
}  // namespace

namespace CacheFile {

std::string PathOf(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / (name + ".bin")).string();
}

bool Save(const std::string& dir, const std::string& name, uint32_t version,
          const std::vector<char>& bytes, std::string& error) {
    const Header h{kMagic, version, (uint64_t)bytes.size()};
    const uint64_t sum = Checksum(bytes.data(), bytes.size());
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = PathOf(dir, name);
    // A name of this process's own: runs sharing the folder may write at once.
    const std::string tmp = file + ".tmp." + std::to_string((long)getpid());
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(bytes.data(), (std::streamsize)bytes.size());
        f.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        // One test covers the opening and the writes before it, since a failed stream stays
        // failed.
        if (!f) {
            error = fmt::format("cannot write {}", tmp);
            f.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // The block above has closed the stream, so its buffer is written out before the file takes
    // its final name.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is built before remove, which overwrites ec.
        error = fmt::format("cannot rename {}: {}", tmp, ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool Load(const std::string& dir, const std::string& name, uint32_t version,
          std::vector<char>& bytes, std::string& error) {
    error.clear();
    const std::string file = PathOf(dir, name);
    std::ifstream f(file, std::ios::binary | std::ios::ate);
    if (!f) return false;
    // The file was opened at its end, so this position is its length.
    const std::streamoff total = f.tellg();
    Header h{};
    f.seekg(0);
    // Requires at least 24 bytes; with fewer, the subtraction in the size test below would wrap
    // round.
    if (total < (std::streamoff)(sizeof h + sizeof(uint64_t)) ||
        !f.read(reinterpret_cast<char*>(&h), sizeof h)) {
        error = fmt::format("{} is truncated", file);
        return false;
    }
    if (h.magic != kMagic || h.version != version) {
        error = fmt::format("{} is of another format or version", file);
        return false;
    }
    // Tested before the resize, so a damaged size cannot ask for a huge buffer.
    if (h.size != (uint64_t)total - sizeof h - sizeof(uint64_t)) {
        error = fmt::format("{} is truncated or has stray bytes", file);
        return false;
    }
    bytes.resize(h.size);
    uint64_t sum = 0;
    if (!f.read(bytes.data(), (std::streamsize)h.size) ||
        !f.read(reinterpret_cast<char*>(&sum), sizeof sum) ||
        sum != Checksum(bytes.data(), bytes.size())) {
        error = fmt::format("{} is damaged (checksum)", file);
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace CacheFile
