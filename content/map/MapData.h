#pragma once
// The match map as plain data: terrain heights, towns with their buildings (as boxes), item
// markers, player spawn points, jump links and the safe zone's stage circles.
//
// The map is fixed content. It is grown by a deterministic procedure of its own (hashed
// value noise with fixed constants, fixed town layouts) and never draws from the run's
// Random, so every run and every seed plays on the same map. World units are metres; the
// map is centred on the origin, +X east, +Z north, +Y up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

// What a box of the map is for (the builder names and colours it after this). Edge boxes are
// the invisible walls along the square's sides.
enum class BoxKind { Floor, Wall, Roof, Ramp, Kerb, Ledge, Dock, Crate, Edge };

// A solid box: centre and size along its own axes, turned by rotation.
struct MapBox {
    Vector3 center{0};
    Vector3 size{1};
    Quaternion rotation = Quat::identity;
    BoxKind kind = BoxKind::Wall;
    int town = -1;      // -1 for the edge walls
    int building = -1;  // index in MapData::buildings; -1 for town furniture

    Bounds WorldBounds() const;
    // Height where a ray straight down from (x, fromY, z) first enters the box, or -inf.
    float TopBelow(float x, float z, float fromY) const;
    // True when the point lies inside the box (shrunk by margin on every side).
    bool Contains(const Vector3& p, float margin = 0.f) const;
};

// A doorway: bottom middle of the opening, the outward direction and the clear size.
struct MapDoor {
    Vector3 bottomCenter{0};
    Vector3 outward{0, 0, -1};
    float width = 0, height = 0;
};

enum class BuildingType { House, Villa, Hall };

struct MapBuilding {
    std::string name;
    BuildingType type = BuildingType::House;
    int town = -1;
    Vector3 origin{0};  // centre of the main block's footprint at ground level
    float yaw = 0;      // degrees, a multiple of 90; the front door faces yaw's -Z
    int storeys = 1;
    float roofTop = 0;  // world height of the main roof's walking surface
    int firstBox = 0, boxCount = 0;
    std::vector<MapDoor> doors;
    Bounds bounds;  // world bounds of every box of the building
};

struct MapTown {
    std::string name;
    Vector2 center{0};       // (x, z)
    float groundHeight = 0;  // the town stands on flat ground at this height
    float flatRadius = 0;    // flat out to here...
    float blendRadius = 0;   // ...and blends into the open terrain out to here
    int firstBuilding = 0, buildingCount = 0;
};

// An off-mesh jump link: from the edge of a roof or ledge down to the ground.
enum class LinkKind { RoofDrop, LedgeDrop };
struct MapLink {
    Vector3 start{0}, end{0};
    LinkKind kind = LinkKind::RoofDrop;
    bool bidirectional = false;
};

// A stage circle of the safe zone: centre (x, z) and width (the diameter), metres.
struct ZoneStage {
    float width = 0;  // diameter, metres
    Vector2 center{0};
};

struct MapRoad {
    Vector2 a{0}, b{0};  // (x, z) ends
    float width = 6;
};

// A basin whose floor lies below height 0: water.
struct MapLake {
    Vector2 center{0};
    float radius = 0;
    float depth = 0;
};

struct MapBounds {
    Vector3 min{0}, max{0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

struct MapData {
    static constexpr int kResolution = 513;  // height samples per side
    static constexpr float kSize = 1000.f;   // metres per side
    static constexpr float kCell = kSize / (float)(kResolution - 1);
    static constexpr float kHalf = kSize * 0.5f;

    // Row-major heights, z then x: sample (ix, iz) stands at (-500 + ix*kCell, -500 + iz*kCell).
    std::shared_ptr<const std::vector<float>> heights;
    MapBounds bounds;
    std::vector<MapTown> towns;
    std::vector<MapBuilding> buildings;
    std::vector<MapBox> boxes;
    std::vector<MapRoad> roads;
    std::vector<MapLake> lakes;
    std::vector<Vector3> itemPlacers;   // 0.1 m above walkable ground
    std::vector<Vector3> spawnPoints;   // 0.1 m above walkable ground
    Vector3 center{0};                  // the map centre, on the ground
    std::vector<MapLink> links;         // ends 0.2 m above their ground
    std::vector<ZoneStage> zoneStages;  // largest first, each inside the one before

    float Sample(int ix, int iz) const;
    // Terrain height at (x, z), interpolated over the heightfield's triangles (each cell is
    // split along the diagonal from sample (ix+1, iz) to (ix, iz+1)); clamped at the edges.
    float TerrainHeight(float x, float z) const;
    Vector3 TerrainNormal(float x, float z) const;
    // Steepness of the terrain at (x, z) in degrees.
    float TerrainSlope(float x, float z) const;
    // Height of the first surface (terrain or box) below (x, fromY, z).
    float SurfaceHeight(float x, float z, float fromY = 1000.f) const;
    // True when the point is inside any box.
    bool InsideBox(const Vector3& p, float margin = 0.f) const;
};

// Version of what GenerateMatchMap makes. Raise it with every change to the map's output, so
// that the copies kept in cache folders (the map, its navigation mesh) are made again.
inline constexpr uint32_t kMatchMapVersion = 1;

// The match map, generated on first use and kept for the process (cheap to call).
const MapData& MatchMapData();
// True once MatchMapData has a map in this process.
bool MatchMapDataMade();
// Makes map the one MatchMapData gives (a copy read back from a cache), unless one was made
// already: then false and nothing changes.
bool AdoptMatchMapData(MapData map);
// A fresh generation, bypassing the cache.
MapData GenerateMatchMap();
// The safe zone's stage circles, largest (covering the whole map) first.
const std::vector<ZoneStage>& ZoneStages();
// The map's extent: the terrain square and the heights of everything on it.
const MapBounds& MatchMapBounds();
