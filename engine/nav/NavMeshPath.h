#pragma once
// Results of navigation queries: paths as corner lists and nearest-point hits.
#include <vector>

#include "engine/core/Math.h"

enum class NavMeshPathStatus {
    PathComplete,  // the corners end at the target
    PathPartial,   // the target is unreachable; the corners end at the nearest reachable point
    PathInvalid,   // no path (no mesh near the source or the target)
};

struct NavMeshPath {
    std::vector<Vector3> corners;  // world points from the source, on the mesh
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

struct NavMeshHit {
    Vector3 position{0};  // the point found on the mesh
    Vector3 normal{0};    // of the polygon there (SamplePosition) or of the edge hit (Raycast)
    float distance = 0;   // metres from the query point
    int mask = 0;         // area bit of the polygon there (1 << area)
    bool hit = false;
};
