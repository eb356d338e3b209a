#pragma once
// BuildingDetail: the looks that dress a building of the map and switch with the camera's
// distance. They carry no collider that anybody meets: the building's walls, floors and roof
// stay as they are, so switching detail off never changes what bots, shots or the player hit.
//
//   <building>
//     Interior, Interior proxy          LOD1: rugs, pictures, lamps; far: one rug
//     Frames, Frames proxy              LOD1: door frames, corner trims, storey bands, cornice;
//                                       far: the cornice
//     Roof clutter, Roof clutter proxy  LOD1: water tank, chimney, vent, antenna; far: the tank
//     Outside detail                    LOD2 proxy over the back wall's "Outside_Container"
//                                       objects (air conditioners, a meter), found by contact;
//                                       its collider and theirs lie inside the wall
//     Flower pot, Crates                TriggetItem holders; their "Looks" show within 40 m
#include "engine/core/Math.h"
#include "engine/render/Material.h"

class GameObject;
struct MapData;
struct MapBuilding;

// A building's measures in its own frame (origin on the ground at the footprint centre).
struct BuildingShape {
    float halfWidth = 5;  // along the building's X
    float halfDepth = 7;  // along its Z; the front door faces -Z
    float storeyHeight = 3;
    int storeys = 1;
    bool backDoor = false;
};

struct DetailMaterials {
    MaterialPtr detail;  // vertex colours
    MaterialPtr rug;     // the proxies' plain colours
    MaterialPtr trim;
    MaterialPtr metal;
};
DetailMaterials MakeDetailMaterials();

// The measures of building b, read back from its ground slab and roof height.
BuildingShape ShapeOf(const MapData& map, const MapBuilding& b);

namespace BuildingDetail {
inline constexpr float kInteriorDistance = 40.f;
inline constexpr float kFramesDistance = 90.f;
inline constexpr float kRoofDistance = 120.f;
inline constexpr float kOutsideDistance = 60.f;
inline constexpr float kPropDistance = 40.f;

// Adds the detail of one building under its object.
void Build(GameObject* building, const BuildingShape& shape, const DetailMaterials& materials);
// Where the building's street lamp stands, in the building's frame.
Vector3 LampSpot(const BuildingShape& shape);
}  // namespace BuildingDetail
