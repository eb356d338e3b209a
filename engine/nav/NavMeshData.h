#pragma once
// A built navigation mesh with what the queries need beside Detour's data: the area
// costs, the owner of each off-mesh link and the islands (groups of polygons connected
// by edges or links). Immutable once made; owned by the NavMeshSystem.
#include <vector>

#include "engine/core/Object.h"
#include "engine/nav/DetourPtr.h"
#include "engine/nav/NavAreas.h"

class NavMeshData {
  public:
    // Takes the mesh. linkOwners[i] is the NavLink behind the link with user id i.
    NavMeshData(DtNavMeshPtr mesh, const NavAreas::CostTable& costs,
                std::vector<ObjectId> linkOwners);

    const dtNavMesh& mesh() const { return *mesh_; }
    const NavAreas::CostTable& costs() const { return costs_; }
    // The NavLink that declared the link with this user id; empty when none.
    ObjectId LinkOwner(unsigned userId) const {
        return userId < linkOwners_.size() ? linkOwners_[userId] : ObjectId{};
    }
    // Island of a polygon, or -1 for a bad ref. Polygons of different islands never reach
    // each other whatever the filter (links count both ways, so equal islands may still not).
    int IslandOf(dtPolyRef ref) const;
    int islandCount() const { return islandCount_; }
    int tileCount() const { return tileCount_; }
    int polyCount() const { return polyCount_; }
    // Bytes held: tile data, Detour's tile table and the island table.
    size_t memoryBytes() const;

  private:
    int Slot(dtPolyRef ref) const;

    DtNavMeshPtr mesh_;
    NavAreas::CostTable costs_;
    std::vector<ObjectId> linkOwners_;
    std::vector<int> tileBase_;  // first island slot of each tile index
    std::vector<int> islands_;   // island per polygon slot
    int islandCount_ = 0, tileCount_ = 0, polyCount_ = 0;
    size_t tileBytes_ = 0;
};
