#pragma once
// TownPlanner: lays out one town along its main street. Buildings stand in two rows facing the
// street (five lots on one side, four on the other around a plaza with a loading dock); kerbs
// line the street, garden walls of vault heights close the back yards.
#include "content/map/MapData.h"

namespace TownPlanner {
inline constexpr float kLot = 26.f;        // lot width along the street
inline constexpr float kStreetHalf = 7.f;  // half the street's width
inline constexpr float kFrontYard = 3.f;
inline constexpr float kGardenWall = 30.f;  // distance of the back walls from the street's axis
inline constexpr float kFlatRadius = 75.f;  // flat ground covers every lot and wall
inline constexpr float kBlendRadius = 170.f;
// Heights of the garden walls above the ground, cycled over the lots (vault heights).
inline constexpr float kWallHeights[] = {1.0f, 1.5f, 2.0f, 2.4f};
inline constexpr float kKerbHeight = 0.4f;
inline constexpr float kDockHeight = 1.2f;

// Appends the buildings, furniture, item spots and drops of town `t` (centre, ground height
// and street direction from map.towns[t]; yaw in degrees, 0 or 90).
void Build(int t, float yaw, MapData& map);
}  // namespace TownPlanner
