/*
 * Stores byte blocks on disk and maps them back. Save lays down header, payload and checksum in
 * one pass, and Load checks them in the reverse spirit: file kind and length first, then the
 * mapped header, then the checksum. Only a file that passes them all has its payload exposed, as a
 * span into the mapping that Contents owns.
 */
#include "engine/core/CacheFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
constexpr uint32_t kMagic = 0x43465a5a;  // "ZZFC"

// Written to disk as it lies in memory, 16 bytes in native byte order. A payload of 100 bytes thus
// makes a file of 16 + 100 + 8 = 124 bytes.
struct Header {
    uint32_t magic, version;
    uint64_t size;
};

// Word-wise, so that checking megabytes of samples stays well under a millisecond.
uint64_t Checksum(const char* p, size_t n) {
    // Mixing in the length makes it count towards the sum as well as the bytes.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // memcpy because p + i need not be aligned for a 64-bit read.
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    // The tail that fills no whole word: for n = 19, two words are taken above and 3 bytes here.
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
    // A failure here is not reported by itself; opening the temporary file then fails and gives
    // the error.
    std::filesystem::create_directories(dir, ec);
    const std::string file = PathOf(dir, name);
    // A name of this process's own: runs sharing the folder may write at once.
    const std::string tmp = file + ".tmp." + std::to_string((long)getpid());
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(bytes.data(), (std::streamsize)bytes.size());
        f.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        if (!f) {
            error = fmt::format("cannot write {}", tmp);
            f.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // Both names are in the same folder, so this stays on one filesystem and replaces an older
    // file in one step.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // Build the message before the removal, which overwrites ec.
        error = fmt::format("cannot rename {}: {}", tmp, ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool Load(const std::string& dir, const std::string& name, uint32_t version, Contents& contents,
          std::string& error) {
    error.clear();
    // Spans from an earlier load into the same object end here, even if this load fails.
    contents.Release();
    const std::string file = PathOf(dir, name);
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool sized = fstat(fd, &st) == 0;
    const size_t total = sized ? (size_t)st.st_size : 0;
    Header h{};
    // Opening a directory read-only succeeds, so the kind has to be checked.
    if (sized && !S_ISREG(st.st_mode)) {
        close(fd);
        error = fmt::format("{} is not a file", file);
        return false;
    }
    // At least 24 bytes, which is an empty payload. This also keeps the subtractions from total
    // below from wrapping.
    if (!sized || total < sizeof h + sizeof(uint64_t)) {
        close(fd);
        error = fmt::format("{} is truncated", file);
        return false;
    }
    void* map = mmap(nullptr, total, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) {
        error = fmt::format("{} cannot be read", file);
        return false;
    }
    // Handed over before the checks, so that Release can unmap it when one fails.
    contents.map_ = map;
    contents.mapSize_ = total;
    const char* p = static_cast<const char*>(map);
    std::memcpy(&h, p, sizeof h);
    uint64_t sum = 0;
    std::memcpy(&sum, p + total - sizeof sum, sizeof sum);
    // The order matters: the size must match the file before Checksum may read h.size bytes.
    if (h.magic != kMagic || h.version != version)
        error = fmt::format("{} is of another format or version", file);
    else if (h.size != total - sizeof h - sizeof sum)
        error = fmt::format("{} is truncated or has stray bytes", file);
    else if (sum != Checksum(p + sizeof h, h.size))
        error = fmt::format("{} is damaged (checksum)", file);
    if (!error.empty()) {
        contents.Release();
        return false;
    }
    contents.bytes_ = {p + sizeof h, (size_t)h.size};
    return true;
}

Contents::~Contents() {
    Release();
}

void Contents::Release() {
    if (map_) munmap(map_, mapSize_);
    map_ = nullptr;
    mapSize_ = 0;
    bytes_ = {};
}

}  // namespace CacheFile
