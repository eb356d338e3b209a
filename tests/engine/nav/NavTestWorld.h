#pragma once
// Small known geometry for navigation tests: floors as quads, boxes as obstacles, and a
// run with the navigation system installed.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshSceneGeometry.h"
#include "engine/nav/NavMeshSystem.h"

namespace navtest {

// A horizontal quad from (x0, z0) to (x1, z1) at height y, of the given area.
inline void AddFloor(NavMeshBuildInput& in, float x0, float z0, float x1, float z1, float y = 0,
                     int area = 0) {
    uint32_t b = (uint32_t)in.vertices.size();
    in.vertices.insert(in.vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
    in.indices.insert(in.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    if (!in.triangleAreas.empty() || area != 0) {
        in.triangleAreas.resize(in.indices.size() / 3 - 2, 0);
        in.triangleAreas.push_back((unsigned char)area);
        in.triangleAreas.push_back((unsigned char)area);
    }
}

// An axis-aligned box obstacle by centre and size.
inline void AddBox(NavMeshBuildInput& in, Vector3 center, Vector3 size) {
    NavMeshSceneGeometry::AppendBox(Matrix4x4(1.f), center, size, in);
    if (!in.triangleAreas.empty()) in.triangleAreas.resize(in.indices.size() / 3, 0);
}

// Settings with fine cells, so small test floors keep their shape.
inline NavMeshBuildSettings FineSettings() {
    NavMeshBuildSettings s;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    s.agentRadius = 0.4f;
    s.tileSize = 64;
    s.threads = 2;
    return s;
}

struct NavWorld : ::testing::Test {
    Runtime rt;
    NavMeshSystem* nav = NavMeshSystem::Install(rt);
};

}  // namespace navtest
