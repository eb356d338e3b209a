#pragma once
// Inside the navigation service: the Detour mesh of a NavMeshData, its area costs and the
// island of every polygon.
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/detail/DetourPtr.h"
#include "engine/nav/detail/NavAreas.h"

struct NavMeshData::Detour {
    // Takes the mesh and numbers its islands.
    Detour(DtNavMeshPtr mesh, const NavAreas::CostTable& costs);

    const dtNavMesh& mesh() const { return *mesh_; }
    const NavAreas::CostTable& costs() const { return costs_; }
    // Island of a polygon, or -1 for a bad ref. Polygons of different islands never reach
    // each other whatever the filter (links count both ways, so equal islands may still not).
    int IslandOf(dtPolyRef ref) const;

    DtNavMeshPtr mesh_;
    NavAreas::CostTable costs_;
    std::vector<int> tileBase_;  // first island slot of each tile index
    std::vector<int> islands_;   // island per polygon slot
    int islandCount_ = 0, tileCount_ = 0, polyCount_ = 0;
    size_t tileBytes_ = 0;

  private:
    int Slot(dtPolyRef ref) const;
};
