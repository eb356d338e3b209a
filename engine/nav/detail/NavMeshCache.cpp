/*
 * Stores a finished Detour mesh as one block of bytes and restores it. The key is a hash of the
 * geometry, links and settings; it names the file and is repeated in the header. Save writes the
 * header and then each tile behind its size, and Load walks the same layout, checking each length
 * before reading and letting addTile rebuild the mesh. CacheFile does the actual reading and
 * writing. Save and Load must change together, with kVersion raised so that older files are not
 * read in the new layout.
 */
#include "engine/nav/detail/NavMeshCache.h"

#include <fmt/format.h>
#include <recastnavigation/DetourAlloc.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/CacheFile.h"

namespace {
// Goes into the keys as well as to CacheFile, so raising it changes the file names too.
constexpr uint32_t kVersion = 3;  // 3: keys name the geometry instead of hashing all of it

// Running 64-bit hash: each byte is xored in and the result multiplied, so the order of the bytes
// counts.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of v. Pass single fields rather than structs with padding, whose unset
    // bytes could differ between equal values.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// What the kept bytes start with; the tiles follow, each behind its size.
struct Header {
    uint64_t key;
    dtNavMeshParams params;
    float costs[DT_MAX_AREAS];
    uint32_t tileCount;
};

std::string NameOf(uint64_t key) {
    return fmt::format("navmesh-{:016x}", key);
}

void Put(std::vector<char>& out, const void* p, size_t n) {
    const size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, p, n);
}
}  // namespace

namespace NavMeshCache {

uint64_t Key(const NavMeshBuildInput& input, const NavMeshBuildSettings& s) {
    Hasher h;
    // Each array is preceded by its size, so the same bytes split differently between arrays do
    // not hash as the same sequence.
    h.Value(input.vertices.size());
    h.Bytes(input.vertices.data(), input.vertices.size() * sizeof(Vector3));
    h.Value(input.indices.size());
    h.Bytes(input.indices.data(), input.indices.size() * sizeof(uint32_t));
    h.Value(input.triangleAreas.size());
    h.Bytes(input.triangleAreas.data(), input.triangleAreas.size());
    return KeyOf(h.h, input.links, s);
}

// Key passes a hash of the triangles as geometryKey; a caller with its own name for the geometry
// can skip that work, but must then change the name whenever the triangles change.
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
    return CacheFile::PathOf(dir, NameOf(key));
}

bool Save(const std::string& dir, uint64_t key, const dtNavMesh& mesh,
          const NavAreas::CostTable& costs, std::string& error) {
    Header h{};
    h.key = key;
    // The original parameters are kept because they fix the origin, the tile size and how polygon
    // refs are divided into bits.
    h.params = *mesh.getParams();
    std::copy(costs.begin(), costs.end(), h.costs);
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        // getMaxTiles counts slots, and unused ones have no header.
        if (t && t->header && t->dataSize > 0) tiles.push_back(t);
    }
    h.tileCount = (uint32_t)tiles.size();
    size_t bytes = sizeof h;
    for (const dtMeshTile* t : tiles) bytes += sizeof(uint32_t) + (size_t)t->dataSize;
    std::vector<char> out;
    out.reserve(bytes);
    Put(out, &h, sizeof h);
    for (const dtMeshTile* t : tiles) {
        const uint32_t size = (uint32_t)t->dataSize;
        Put(out, &size, sizeof size);
        Put(out, t->data, size);
    }
    return CacheFile::Save(dir, NameOf(key), kVersion, out, error);
}

// costs is written only on success, so a failed load leaves the caller's table alone. On an early
// return the mesh frees the tiles it has already taken.
DtNavMeshPtr Load(const std::string& dir, uint64_t key, NavAreas::CostTable& costs,
                  std::string& error) {
    CacheFile::Contents kept;
    if (!CacheFile::Load(dir, NameOf(key), kVersion, kept, error)) return nullptr;
    const std::string file = FileFor(dir, key);
    const char* in = kept.bytes().data();
    const size_t body = kept.bytes().size();
    Header h;
    if (body < sizeof h) {
        error = fmt::format("{} is truncated", file);
        return nullptr;
    }
    std::memcpy(&h, in, sizeof h);
    // Catches a file whose name does not match its contents, for instance a renamed one.
    if (h.key != key) {
        error = fmt::format("{} is of another build", file);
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
        std::memcpy(&size, in + at, sizeof size);
        at += sizeof size;
        // Compared with the bytes that remain rather than by adding size to at, so a huge size
        // cannot overflow. The check above guarantees that at is not past body.
        if (size == 0 || size > body - at) {
            error = fmt::format("{} ends inside tile {}", file, i);
            return nullptr;
        }
        // Allocated with Detour's allocator because the mesh will release the block through
        // dtFree.
        unsigned char* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, in + at, size);
        at += size;
        if (dtStatusFailed(mesh->addTile(data, (int)size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            error = fmt::format("{} holds a bad tile {}", file, i);
            return nullptr;
        }
    }
    // The tiles must use up the body exactly; leftover bytes mean the count and the contents
    // disagree.
    if (at != body || h.tileCount == 0) {
        error = fmt::format("{} has {} stray bytes or no tiles", file, body - at);
        return nullptr;
    }
    std::copy(h.costs, h.costs + DT_MAX_AREAS, costs.begin());
    return mesh;
}

}  // namespace NavMeshCache
