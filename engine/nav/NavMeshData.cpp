/*
 * Wraps a finished Detour mesh and answers questions about it without changing it. The Detour
 * constructor walks the tile table once to give each polygon a flat slot number, then joins linked
 * polygons into islands with a union-find over those slots. Slot and IslandOf later turn a polygon
 * reference back into that numbering, so they rely on the tables the constructor filled. The two
 * ForEach methods read the tiles directly and hand out temporary views of them.
 */
#include "engine/nav/NavMeshData.h"

#include <numeric>

#include "engine/nav/detail/NavMeshDetour.h"

namespace {
// Finds the representative of i and shortens the chain on the way by pointing visited entries at
// their grandparent. With 3->2->1->0, Root(3) sets parent[3] to 1 and returns 0.
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}
}  // namespace

NavMeshData::Detour::Detour(DtNavMeshPtr mesh, const NavAreas::CostTable& costs)
    : mesh_(std::move(mesh)), costs_(costs) {
    const dtNavMesh& m = *mesh_;
    const int maxTiles = m.getMaxTiles();
    tileBase_.assign(maxTiles, -1);
    int slots = 0;
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
        // Slots are packed across the used tiles only. If tiles 0 and 2 hold 3 and 5 polygons and
        // tile 1 is empty, the bases are 0, -1, 3, and polygon 4 of tile 2 is slot 7.
        tileBase_[i] = slots;
        slots += t->header->polyCount;
        tileBytes_ += (size_t)t->dataSize;
        ++tileCount_;
    }
    polyCount_ = slots;
    std::vector<int> parent(slots);
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            int a = tileBase_[i] + p;
            for (unsigned l = t->polys[p].firstLink; l != DT_NULL_LINK; l = t->links[l].next) {
                int b = Slot(t->links[l].ref);
                // The union ignores link direction, so a one-way link also puts both its ends in
                // one island. Different islands rule out a path; the same island does not promise
                // one.
                if (b >= 0) parent[Root(parent, a)] = Root(parent, b);
            }
        }
    }
    // Number the islands 0.. in slot order.
    islands_.assign(slots, -1);
    std::vector<int> number(slots, -1);
    for (int s = 0; s < slots; ++s) {
        int r = Root(parent, s);
        // A root gets its number when first met: roots 2, 1, 2 give islands 0, 1, 0 and a count of
        // 2.
        if (number[r] < 0) number[r] = islandCount_++;
        islands_[s] = number[r];
    }
}

int NavMeshData::Detour::Slot(dtPolyRef ref) const {
    // Validity is checked before decoding because the tile and polygon numbers index tables; a
    // stale reference yields -1.
    if (!mesh_->isValidPolyRef(ref)) return -1;
    unsigned salt, it, ip;
    mesh_->decodePolyId(ref, salt, it, ip);
    if (it >= tileBase_.size() || tileBase_[it] < 0) return -1;
    return tileBase_[it] + (int)ip;
}

int NavMeshData::Detour::IslandOf(dtPolyRef ref) const {
    int s = Slot(ref);
    return s < 0 || s >= (int)islands_.size() ? -1 : islands_[s];
}

NavMeshData::NavMeshData(std::unique_ptr<Detour> detour, std::vector<ObjectId> linkOwners)
    : detour_(std::move(detour)), linkOwners_(std::move(linkOwners)) {}

NavMeshData::~NavMeshData() = default;

int NavMeshData::islandCount() const {
    return detour_->islandCount_;
}

int NavMeshData::tileCount() const {
    return detour_->tileCount_;
}

int NavMeshData::polyCount() const {
    return detour_->polyCount_;
}

size_t NavMeshData::memoryBytes() const {
    const Detour& d = *detour_;
    // Vectors are counted by size, not capacity, so this is a close estimate.
    return d.tileBytes_ + (size_t)d.mesh_->getMaxTiles() * sizeof(dtMeshTile) + sizeof(dtNavMesh) +
           (d.islands_.size() + d.tileBase_.size()) * sizeof(int) +
           linkOwners_.size() * sizeof(ObjectId);
}

void NavMeshData::ForEachPolygon(const std::function<void(const NavMeshPolygon&)>& fn) const {
    const dtNavMesh& mesh = detour_->mesh();
    Vector3 corners[DT_VERTS_PER_POLYGON];
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh links are stored as polygons too; skipping them means fn can run fewer than
            // polyCount() times.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int i = 0; i < poly.vertCount; ++i) {
                const float* v = &tile->verts[poly.verts[i] * 3];
                corners[i] = Vector3(v[0], v[1], v[2]);
            }
            // The corners buffer is reused for the next polygon, so fn must copy what it keeps.
            fn({corners, poly.vertCount, poly.getArea(), poly.flags, t, p});
        }
    }
}

void NavMeshData::ForEachOffMeshLink(
    const std::function<void(const NavMeshOffMeshLink&)>& fn) const {
    const dtNavMesh& mesh = detour_->mesh();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->offMeshConCount; ++i) {
            const dtOffMeshConnection& con = tile->offMeshCons[i];
            const dtPoly& poly = tile->polys[con.poly];
            NavMeshOffMeshLink link;
            // The polygon's two vertices are the ends as snapped onto the mesh.
            const float* a = &tile->verts[poly.verts[0] * 3];
            const float* b = &tile->verts[poly.verts[1] * 3];
            link.start = Vector3(a[0], a[1], a[2]);
            link.end = Vector3(b[0], b[1], b[2]);
            link.radius = con.rad;
            link.area = poly.getArea();
            link.flags = poly.flags;
            link.bidirectional = (con.flags & DT_OFFMESH_CON_BIDIR) != 0;
            link.owner = LinkOwner(con.userId);
            fn(link);
        }
    }
}
