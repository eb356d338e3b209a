#pragma once
// Navigation queries on the current run's mesh (the NavMeshSystem). Without a system or
// a mesh every query finds nothing.
#include <functional>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"

class NavMesh {
  public:
    // Area mask that admits every area.
    static constexpr int AllAreas = -1;

    // Nearest mesh point within maxDistance of sourcePosition (a sphere, in 3D) on polygons
    // whose area bit is in areaMask (area 0 "Walkable" is bit 1). False, hit.hit false, when none.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // Path between two points on (or near) the mesh. True for complete and partial paths
    // (status tells); false with status PathInvalid when either end has no mesh near it.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    // Walks the mesh surface from source toward target; true when an edge blocks the way
    // (hit has the point and the edge normal), false when the target is reached.
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);
    // Calls fn for every walkable polygon of the mesh (see NavMeshData::ForEachPolygon).
    static void ForEachPolygon(const std::function<void(const NavMeshPolygon&)>& fn);
    // Calls fn for every off-mesh link of the mesh.
    static void ForEachOffMeshLink(const std::function<void(const NavMeshOffMeshLink&)>& fn);
};
