#pragma once
// Terrain heights on a square grid: what a TerrainCollider collides with and what
// content builds the map's ground from. Plain data (no physics library needed).
#include <vector>

#include "engine/core/Math.h"

struct HeightfieldData {
    int resolution = 0;          // samples per side (at least 2 for a usable field)
    Vector3 size{0};             // x width, y height range, z length, metres
    Vector3 origin{0};           // world position of the sample (0, 0) at height 0
    std::vector<float> heights;  // resolution * resolution, row by row along +Z: [z * res + x]

    // World height of the ground at world (x, z): bilinear between the samples, clamped to
    // the field's edges. origin.y when the field is empty.
    float SampleHeight(float x, float z) const;
    // Height sample at grid (ix, iz), clamped to the grid, in metres above origin.y.
    float At(int ix, int iz) const;
    // Metres between samples along x and z.
    float cellSizeX() const { return resolution > 1 ? size.x / float(resolution - 1) : 0.f; }
    float cellSizeZ() const { return resolution > 1 ? size.z / float(resolution - 1) : 0.f; }
    // Usable: at least 2 samples per side, positive width and length, every height given.
    bool valid() const;
};
