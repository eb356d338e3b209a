/*
 * Lays out a town in local coordinates, with x along the street, z across it and y = 0 at the
 * town's ground, and appends the results to the map. The LocalFrame turns local points into world
 * ones by the town's centre, height and yaw, so groundHeight must be set before Build runs.
 * Choices depend only on the town and lot numbers, so the same input gives the same town.
 */
#include "content/map/TownPlanner.h"

#include <string>

#include "content/map/BuildingKit.h"
#include "content/map/LocalFrame.h"
#include "content/map/ValueNoise.h"

namespace TownPlanner {
namespace {
struct Kind {
    BuildingType type;
    float width, depth;
    int storeys;
    float storeyHeight;
    bool backDoor;
};

// The roll is a hash, not a random draw: below 0.5 a house, from 0.5 to 0.8 a villa, otherwise a
// hall.
Kind PickKind(int town, int lot) {
    const float u = ValueNoise::Unit(town, lot, 71u);
    if (u < 0.5f) return {BuildingType::House, 10.f, 14.5f, 1, 3.f, false};
    if (u < 0.8f) return {BuildingType::Villa, 12.f, 14.5f, 2, 3.f, true};
    return {BuildingType::Hall, 18.f, 16.5f, 1, 3.5f, true};
}

void Drop(const LocalFrame& f, const Vector3& start, const Vector3& end) {
    MapLink l;
    l.start = f.World(start);
    l.end = f.World(end);
    l.kind = LinkKind::LedgeDrop;
    l.bidirectional = false;
    f.map.links.push_back(l);
}
}  // namespace

void Build(int t, float yaw, MapData& map) {
    // A reference into map.towns, so nothing called during Build may grow that vector.
    MapTown& town = map.towns[t];
    town.firstBuilding = (int)map.buildings.size();
    const Vector3 origin(town.center.x, town.groundHeight, town.center.y);
    const Quaternion rot = Quat::Euler(0, yaw, 0);
    const LocalFrame f{map, origin, rot, t, -1};

    int lotIndex = 0;
    for (int row = 0; row < 2; ++row) {
        const float side = row == 0 ? 1.f : -1.f;  // north row faces south (-Z), south faces north
        for (int i = -2; i <= 2; ++i, ++lotIndex) {
            // lotIndex still advances past the plaza (index 7), while names count only the
            // buildings added so far.
            if (row == 1 && i == 0) continue;  // the plaza
            const Kind k = PickKind(t, lotIndex);
            BuildingPlan p;
            p.name =
                town.name + " " + std::to_string(map.buildings.size() - town.firstBuilding + 1);
            p.type = k.type;
            p.town = t;
            p.width = k.width;
            p.depth = k.depth;
            p.storeys = k.storeys;
            p.storeyHeight = k.storeyHeight;
            p.backDoor = k.backDoor;
            // Half the depth is added so that fronts line up 10 from the street's axis whatever
            // the depth: a house 14.5 deep is centred at 17.25.
            const Vector3 local((float)i * kLot, 0.f,
                                side * (kStreetHalf + kFrontYard + k.depth * 0.5f));
            p.origin = f.World(local);
            p.yaw = yaw + (row == 0 ? 0.f : 180.f);
            BuildingKit::Build(p, map);
        }
    }
    town.buildingCount = (int)map.buildings.size() - town.firstBuilding;

    // Kerbs along both street edges between the lots; the gaps let the street be crossed.
    for (float side : {-1.f, 1.f})
        for (int i = -2; i < 2; ++i) {
            const float x = ((float)i + 0.5f) * kLot, z = side * (kStreetHalf + 0.15f);
            f.Box({x - 4.f, -0.3f, z - 0.15f}, {x + 4.f, kKerbHeight, z + 0.15f}, BoxKind::Kerb);
        }
    // Garden walls behind each lot, of vault heights.
    int w = 0;
    for (float side : {-1.f, 1.f})
        for (int i = -2; i <= 2; ++i, ++w) {
            // Adding t shifts the cycle per town: the first wall is 1.0 high in town 0 and 1.5 in
            // town 1.
            const float hgt = kWallHeights[(w + t) % 4];
            const float x = (float)i * kLot, z = side * kGardenWall;
            f.Box({x - 4.f, -0.3f, z - 0.25f}, {x + 4.f, hgt, z + 0.25f}, BoxKind::Ledge);
        }

    // The plaza's loading dock: a platform with a ramp on its east side and drops from the
    // other three edges.
    const float dz = -(kStreetHalf + kFrontYard + 2.5f), dh = kDockHeight;
    f.Box({-4.f, -0.3f, dz - 2.5f}, {4.f, dh, dz + 2.5f}, BoxKind::Dock);
    // Run of a 15 degree slope: a height of 1.2 needs about 4.48, so the ramp's foot is near x =
    // 8.48.
    const float rampLen = dh / std::tan(15.f * Mathf::Deg2Rad);
    f.Ramp({4.f + rampLen, 0.f, dz}, {4.f, dh, dz}, 2.5f, 0.3f);
    // Each drop starts 0.8 inside the dock's edge and lands 1.6 outside it, which here stays short
    // of the crates at x = -6.8.
    Drop(f, {-3.2f, dh + 0.2f, dz}, {-5.6f, 0.2f, dz});
    Drop(f, {0.f, dh + 0.2f, dz - 1.7f}, {0.f, 0.2f, dz - 4.1f});
    Drop(f, {0.f, dh + 0.2f, dz + 1.7f}, {0.f, 0.2f, dz + 4.1f});
    map.itemPlacers.push_back(f.World({0.f, dh + 0.1f, dz}));
    // Crates beside the dock: vault height.
    f.Box({-8.f, 0.f, dz - 2.f}, {-6.8f, 1.2f, dz - 0.8f}, BoxKind::Crate);
    f.Box({-8.f, 0.f, dz + 0.6f}, {-6.8f, 1.2f, dz + 1.8f}, BoxKind::Crate);
    map.itemPlacers.push_back(f.World({-10.f, 0.1f, dz}));
}
}  // namespace TownPlanner
