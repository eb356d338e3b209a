#include "engine/nav/NavMeshData.h"

#include <numeric>

namespace {
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}
}  // namespace

NavMeshData::NavMeshData(DtNavMeshPtr mesh, const NavAreas::CostTable& costs,
                         std::vector<ObjectId> linkOwners)
    : mesh_(std::move(mesh)), costs_(costs), linkOwners_(std::move(linkOwners)) {
    const dtNavMesh& m = *mesh_;
    const int maxTiles = m.getMaxTiles();
    tileBase_.assign(maxTiles, -1);
    int slots = 0;
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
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
                if (b >= 0) parent[Root(parent, a)] = Root(parent, b);
            }
        }
    }
    // Number the islands 0.. in slot order.
    islands_.assign(slots, -1);
    std::vector<int> number(slots, -1);
    for (int s = 0; s < slots; ++s) {
        int r = Root(parent, s);
        if (number[r] < 0) number[r] = islandCount_++;
        islands_[s] = number[r];
    }
}

int NavMeshData::Slot(dtPolyRef ref) const {
    if (!mesh_->isValidPolyRef(ref)) return -1;
    unsigned salt, it, ip;
    mesh_->decodePolyId(ref, salt, it, ip);
    if (it >= tileBase_.size() || tileBase_[it] < 0) return -1;
    return tileBase_[it] + (int)ip;
}

int NavMeshData::IslandOf(dtPolyRef ref) const {
    int s = Slot(ref);
    return s < 0 || s >= (int)islands_.size() ? -1 : islands_[s];
}

size_t NavMeshData::memoryBytes() const {
    return tileBytes_ + (size_t)mesh_->getMaxTiles() * sizeof(dtMeshTile) + sizeof(dtNavMesh) +
           (islands_.size() + tileBase_.size()) * sizeof(int) +
           linkOwners_.size() * sizeof(ObjectId);
}
