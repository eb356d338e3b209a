#pragma once
// The terrain of the match map as a height function: rolling hills from value noise,
// mountains along the north, lake basins below height 0, and flat ground under the towns.
#include <vector>

#include "content/map/MapData.h"

class TerrainField {
  public:
    // towns: centres and radii of the flat ground (groundHeight is filled in here).
    explicit TerrainField(std::vector<MapTown>& towns);

    // Height of the open land, before the towns are levelled.
    float OpenHeight(float x, float z) const;
    // Height of the finished terrain.
    float Height(float x, float z) const;
    // Samples Height over the map's grid.
    std::vector<float> Sample() const;
    const std::vector<MapLake>& lakes() const { return lakes_; }

  private:
    struct Mountain {
        Vector2 center;
        float height, spread;
    };
    std::vector<Mountain> mountains_;
    std::vector<MapLake> lakes_;
    std::vector<MapTown>& towns_;
};
