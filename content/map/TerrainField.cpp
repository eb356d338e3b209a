/*
 * Computes ground height in layers: noise, then mountains added on top, then lakes and towns that
 * pull the result towards a fixed level. The constructor sets each town's groundHeight from
 * OpenHeight, and Height reads it later through the stored reference, so the caller's town vector
 * must outlive the field.
 */
#include "content/map/TerrainField.h"

#include <cmath>

#include "content/map/ValueNoise.h"

namespace {
// Floors of the lake basins; everything below 0 is water.
constexpr float kLakeFloor = -15.f;
// Towns never stand lower than this, so that their streets stay dry.
constexpr float kLowestTown = 1.5f;

float SmoothStep01(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
}  // namespace

TerrainField::TerrainField(std::vector<MapTown>& towns) : towns_(towns) {
    mountains_ = {
        {{-410.f, 430.f}, 32.f, 160.f},
        {{-20.f, 470.f}, 40.f, 190.f},
        {{430.f, 420.f}, 50.f, 200.f},
    };
    lakes_ = {
        {{-390.f, -180.f}, 155.f, -kLakeFloor},
        {{400.f, -200.f}, 145.f, -kLakeFloor},
        {{30.f, -205.f}, 85.f, 3.f},  // a pond: shallower
    };
    for (MapTown& t : towns_)
        t.groundHeight = std::max(kLowestTown, OpenHeight(t.center.x, t.center.y));
}

float TerrainField::OpenHeight(float x, float z) const {
    float h = 9.f + 9.f * ValueNoise::Fractal(x / 260.f, z / 260.f, 4, 0.45f, 11u);
    h += 0.6f * ValueNoise::Sample(x / 23.f, z / 23.f, 29u);
    for (const Mountain& m : mountains_) {
        float dx = x - m.center.x, dz = z - m.center.y;
        h += m.height * std::exp(-(dx * dx + dz * dz) / (m.spread * m.spread));
    }
    // Lakes come after the mountains so that a basin reaches its depth whatever lies beneath. The
    // weight is 1 at the centre, 0.5625 at half the radius and 0 at the shore.
    for (const MapLake& l : lakes_) {
        float dx = x - l.center.x, dz = z - l.center.y;
        float u2 = (dx * dx + dz * dz) / (l.radius * l.radius);
        if (u2 >= 1.f) continue;
        float w = (1.f - u2) * (1.f - u2);
        h += (-l.depth - h) * w;
    }
    return h;
}

float TerrainField::Height(float x, float z) const {
    float h = OpenHeight(x, z);
    for (const MapTown& t : towns_) {
        float d = std::hypot(x - t.center.x, z - t.center.y);
        if (d >= t.blendRadius) continue;
        // Inside flatRadius the clamped step gives weight 1, so the ground is exactly
        // groundHeight. With radii 75 and 170, a point 122.5 away is blended half and half.
        float w = 1.f - SmoothStep01((d - t.flatRadius) / (t.blendRadius - t.flatRadius));
        h += (t.groundHeight - h) * w;
    }
    return h;
}

std::vector<float> TerrainField::Sample() const {
    const int n = MapData::kResolution;
    std::vector<float> out((size_t)n * n);
    // Rows run along x, starting at the corner where x and z are both -kHalf.
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix)
            out[(size_t)iz * n + ix] = Height(-MapData::kHalf + ix * MapData::kCell,
                                              -MapData::kHalf + iz * MapData::kCell);
    return out;
}
