#include "engine/nav/detail/NavMeshCache.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <recastnavigation/DetourAlloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {
constexpr uint32_t kMagic = 0x4d4e465a;  // "ZFNM"
constexpr uint32_t kVersion = 3;         // 3: keys name the geometry instead of hashing all of it

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

struct Header {
    uint32_t magic, version;
    uint64_t key;
    dtNavMeshParams params;
    float costs[DT_MAX_AREAS];
    uint32_t tileCount;
};

uint64_t Checksum(const char* p, size_t n) {
    Hasher h;
    h.Bytes(p, n);
    return h.h;
}

// A file mapped read-only for as long as this lives.
class MappedFile {
  public:
    MappedFile(int fd, size_t size) : size_(size) {
        if (size == 0) return;
        void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) data_ = static_cast<const char*>(p);
    }
    ~MappedFile() {
        if (data_) munmap(const_cast<char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const char* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    const char* data_ = nullptr;
    size_t size_;
};

template <class T>
void Put(std::vector<char>& out, const T& v) {
    const char* p = reinterpret_cast<const char*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}
}  // namespace

namespace NavMeshCache {

uint64_t Key(const NavMeshBuildInput& input, const NavMeshBuildSettings& s) {
    Hasher h;
    h.Value(input.vertices.size());
    h.Bytes(input.vertices.data(), input.vertices.size() * sizeof(Vector3));
    h.Value(input.indices.size());
    h.Bytes(input.indices.data(), input.indices.size() * sizeof(uint32_t));
    h.Value(input.triangleAreas.size());
    h.Bytes(input.triangleAreas.data(), input.triangleAreas.size());
    return KeyOf(h.h, input.links, s);
}

uint64_t KeyOf(uint64_t geometryKey, const std::vector<NavMeshLinkInput>& links,
               const NavMeshBuildSettings& s) {
    Hasher h;
    h.Value(kVersion);
    h.Value(geometryKey);
    h.Value(links.size());
    for (const NavMeshLinkInput& l : links) {
        h.Value(l.start);
        h.Value(l.end);
        h.Value(l.width);
        h.Value(l.bidirectional);
        h.Value(l.area);
        h.Value(l.costModifier);
    }
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize,
                    s.cellHeight, s.linkSnapRadius})
        h.Value(f);
    h.Value(s.tileSize);
    return h.h;
}

std::string FileFor(const std::string& dir, uint64_t key) {
    return (std::filesystem::path(dir) / fmt::format("navmesh-{:016x}.bin", key)).string();
}

bool Save(const std::string& dir, uint64_t key, const dtNavMesh& mesh,
          const NavAreas::CostTable& costs, std::string& error) {
    Header h{};
    h.magic = kMagic;
    h.version = kVersion;
    h.key = key;
    h.params = *mesh.getParams();
    std::copy(costs.begin(), costs.end(), h.costs);
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t && t->header && t->dataSize > 0) tiles.push_back(t);
    }
    h.tileCount = (uint32_t)tiles.size();
    std::vector<char> out;
    Put(out, h);
    for (const dtMeshTile* t : tiles) {
        Put(out, (uint32_t)t->dataSize);
        out.insert(out.end(), t->data, t->data + t->dataSize);
    }
    Put(out, Checksum(out.data(), out.size()));

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = FileFor(dir, key);
    // A name of this process's own: test programs sharing a cache may write at once.
    const std::string tmp = file + ".tmp." + std::to_string((long)getpid());
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(out.data(), (std::streamsize)out.size());
        if (!f) {
            error = fmt::format("cannot write {}", tmp);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = fmt::format("cannot rename {}: {}", tmp, ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

DtNavMeshPtr Load(const std::string& dir, uint64_t key, NavAreas::CostTable& costs,
                  std::string& error) {
    error.clear();
    const std::string file = FileFor(dir, key);
    // Mapped, not read: the tiles are copied once, straight into Detour's own memory.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = fmt::format("{} is not a file", file);
        return nullptr;
    }
    const MappedFile in(fd, (size_t)st.st_size);
    close(fd);
    if (!in.data() && in.size() > 0) {
        error = fmt::format("{} cannot be read", file);
        return nullptr;
    }
    if (in.size() < sizeof(Header) + sizeof(uint64_t)) {
        error = fmt::format("{} is truncated", file);
        return nullptr;
    }
    const size_t body = in.size() - sizeof(uint64_t);
    uint64_t sum;
    std::memcpy(&sum, in.data() + body, sizeof sum);
    if (sum != Checksum(in.data(), body)) {
        error = fmt::format("{} is damaged (checksum)", file);
        return nullptr;
    }
    Header h;
    std::memcpy(&h, in.data(), sizeof h);
    if (h.magic != kMagic || h.version != kVersion || h.key != key) {
        error = fmt::format("{} is of another format or build", file);
        return nullptr;
    }
    DtNavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&h.params))) {
        error = fmt::format("{} has unusable mesh parameters", file);
        return nullptr;
    }
    size_t at = sizeof h;
    for (uint32_t i = 0; i < h.tileCount; ++i) {
        uint32_t size;
        if (at + sizeof size > body) {
            error = fmt::format("{} ends inside tile {}", file, i);
            return nullptr;
        }
        std::memcpy(&size, in.data() + at, sizeof size);
        at += sizeof size;
        if (size == 0 || size > body - at) {
            error = fmt::format("{} ends inside tile {}", file, i);
            return nullptr;
        }
        unsigned char* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, in.data() + at, size);
        at += size;
        if (dtStatusFailed(mesh->addTile(data, (int)size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            error = fmt::format("{} holds a bad tile {}", file, i);
            return nullptr;
        }
    }
    if (at != body || h.tileCount == 0) {
        error = fmt::format("{} has {} stray bytes or no tiles", file, body - at);
        return nullptr;
    }
    std::copy(h.costs, h.costs + DT_MAX_AREAS, costs.begin());
    return mesh;
}

}  // namespace NavMeshCache
