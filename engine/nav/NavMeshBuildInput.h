#pragma once
// What a navigation mesh is built from: world-space triangles, off-mesh links and the
// agent and voxel settings. Plain data, so it can be made on any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// One off-mesh link in world space. Its ends snap to the mesh within snap radius.
struct NavMeshLinkInput {
    Vector3 start{0};
    Vector3 end{0, 0, 1};
    float width = 0;  // metres; ends snap within max(width / 2, the settings' link snap)
    bool bidirectional = true;
    int area = 0;             // 0..15; the link's bit in area masks is 1 << area
    float costModifier = -1;  // < 0: the area's cost (1)
    ObjectId owner;           // the NavLink component, when the link came from one
};

struct NavMeshBuildInput {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, either winding
    // Area (0..15) per triangle for its walkable surface; empty: every triangle is area 0.
    std::vector<unsigned char> triangleAreas;
    std::vector<NavMeshLinkInput> links;
};

// A build input whose triangles are made only when no cached mesh has them: geometryKey names
// the triangles (it must change whenever they do, e.g. a generator's version), so a cached
// mesh is found without making or hashing them.
struct NavMeshKeyedInput {
    uint64_t geometryKey = 0;
    std::vector<NavMeshLinkInput> links;
    // Appends the vertices, indices and triangle areas the key names.
    std::function<void(NavMeshBuildInput&)> addGeometry;
};

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.f;   // degrees; steeper triangles are not walkable
    float cellSize = 0.4f;        // metres, horizontal voxel size
    float cellHeight = 0.15f;     // metres, vertical voxel size
    int tileSize = 128;           // cells per tile side
    float linkSnapRadius = 1.0f;  // metres a link end may lie off the mesh
    int threads = 0;              // worker threads; 0: one per CPU the process may use
    std::string cacheDir;         // where built meshes are kept; empty: no cache
};
