#pragma once
// BuildingKit: turns a building plan into the boxes of the map. Walls are thin boxes with
// openings for the doors; each storey is reached by a ramp along a side wall that rises
// through an opening in the slab above, the top storey's ramp ending on the flat roof.
// Storeys alternate the side of their ramp, so a ramp always stands on solid slab.
#include <string>

#include "content/map/MapData.h"

struct BuildingPlan {
    std::string name;
    BuildingType type = BuildingType::House;
    int town = -1;
    Vector3 origin{0};  // footprint centre on the ground
    float yaw = 0;      // degrees, a multiple of 90; the front door faces the rotated -Z
    float width = 10;   // along the building's X
    float depth = 12;   // along the building's Z; room for a storey's ramp, its foot and landing
    int storeys = 1;
    float storeyHeight = 3.f;  // floor top to floor top
    bool backDoor = false;
};

namespace BuildingKit {
inline constexpr float kWall = 0.3f;      // wall thickness
inline constexpr float kSlab = 0.25f;     // floor and roof slab thickness
inline constexpr float kFloorTop = 0.2f;  // ground floor top above the ground
inline constexpr float kDoorWidth = 1.8f;
inline constexpr float kDoorHeight = 2.4f;
inline constexpr float kRampWidth = 2.4f;
inline constexpr float kRampSlope = 15.f;  // degrees: gentle enough for the navigation voxels

// Appends the building, its boxes, doors, item spots (one per floor, two in halls, one on the
// roof) and a roof drop at the back to map. Returns the building's index.
int Build(const BuildingPlan& plan, MapData& map);
}  // namespace BuildingKit
