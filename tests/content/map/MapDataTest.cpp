// The match map's data: terrain, towns, buildings, ledges, markers, spawns, links and the
// zone's stage circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/map/MapData.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace {
const MapData& Map() {
    return MatchMapData();
}

// Widths are diameters. The inner circle fits when the distance between centres plus its radius is
// at most the outer radius: widths 100 and 300 with centres 100 apart give 100 + 50 <= 150, which
// just passes. The 1e-3 absorbs rounding.
bool InsideCircle(const ZoneStage& inner, const ZoneStage& outer) {
    return glm::length(inner.center - outer.center) + inner.width * 0.5f <=
           outer.width * 0.5f + 1e-3f;
}
}  // namespace

TEST(MapData, IsTheSameOnEveryGeneration) {
    // A fresh map is compared with the shared one, exactly and not within a tolerance, so any
    // unseeded or order-dependent step in the generator fails here.
    const MapData again = GenerateMatchMap();
    EXPECT_EQ(*again.heights, *Map().heights);
    ASSERT_EQ(again.boxes.size(), Map().boxes.size());
    ASSERT_EQ(again.itemPlacers.size(), Map().itemPlacers.size());
    for (size_t i = 0; i < again.itemPlacers.size(); ++i)
        EXPECT_EQ(again.itemPlacers[i], Map().itemPlacers[i]);
}

TEST(MapData, GrowsWithoutDrawingFromTheRunsRandom) {
    // Each call starts a new runtime with the same seed and returns its first random value. If
    // generating the map drew from that generator, the value would come from later in the sequence
    // and the two results would differ.
    auto firstDraw = [](bool generate) {
        RuntimeOptions o;
        o.seed = 7;
        Runtime rt(std::move(o));
        if (generate) GenerateMatchMap();
        return Random::value();
    };
    EXPECT_EQ(firstDraw(true), firstDraw(false));
}

TEST(MapData, TerrainIsAKilometreSquareFromBelowWaterToTheHills) {
    const MapData& m = Map();
    ASSERT_EQ(m.heights->size(), (size_t)MapData::kResolution * MapData::kResolution);
    const auto [lo, hi] = std::minmax_element(m.heights->begin(), m.heights->end());
    EXPECT_NEAR(*lo, -15.f, 3.f);
    EXPECT_GT(*hi, 40.f);
    EXPECT_LT(*hi, 75.f);
    EXPECT_FLOAT_EQ(m.bounds.size().x, 1000.f);
    EXPECT_FLOAT_EQ(m.bounds.size().z, 1000.f);
    EXPECT_FLOAT_EQ(m.bounds.center().x, 0.f);
    EXPECT_FLOAT_EQ(m.bounds.center().z, 0.f);
    // The heightfield interpolation meets the samples at the grid points.
    EXPECT_FLOAT_EQ(m.TerrainHeight(-500.f, -500.f), m.Sample(0, 0));
    // Index 512 is the last sample on each axis, so 512 cells span the 1000 m and each is 1.953125
    // m wide.
    EXPECT_FLOAT_EQ(m.TerrainHeight(500.f, 500.f), m.Sample(512, 512));
    EXPECT_NEAR(m.TerrainHeight(-500.f + 7 * MapData::kCell, -500.f + 9 * MapData::kCell),
                m.Sample(7, 9), 1e-4f);
}

TEST(MapData, LowGroundBelowZeroLiesNearSpawnPoints) {
    const MapData& m = Map();
    ASSERT_FALSE(m.lakes.empty());
    int lakesWithSpawn = 0;
    for (const MapLake& l : m.lakes) {
        // A lake's centre is a 2D point whose y holds the world z.
        EXPECT_LT(m.TerrainHeight(l.center.x, l.center.y), 0.f);
        for (const Vector3& s : m.spawnPoints)
            if (glm::length(Vector2(s.x, s.z) - l.center) < l.radius + 60.f) {
                // The break makes a lake count once however many spawns lie near it. The reach is
                // 60 m past the shore, so a lake of radius 40 accepts a spawn within 100 m of its
                // centre.
                ++lakesWithSpawn;
                break;
            }
    }
    EXPECT_GE(lakesWithSpawn, 2);
}

TEST(MapData, TownsHoldEnterableBuildings) {
    const MapData& m = Map();
    ASSERT_GE(m.towns.size(), 6u);
    for (const MapTown& t : m.towns) {
        EXPECT_GE(t.buildingCount, 8) << t.name;
        EXPECT_GT(t.groundHeight, 0.f) << t.name;
    }
    for (const MapBuilding& b : m.buildings) {
        ASSERT_FALSE(b.doors.empty()) << b.name;
        for (const MapDoor& d : b.doors) {
            EXPECT_GE(d.width, 1.2f);
            EXPECT_GE(d.height, 2.2f);
            // The doorway is clear: points across its opening are inside no box.
            for (float u : {-0.45f, 0.f, 0.45f})
                for (float v : {0.1f, 1.f, 2.1f}) {
                    // A horizontal direction along the doorway. u is a fraction of the door's
                    // width and v a height in metres: for a 1.2 m door, u = 0.45 lies 0.54 m from
                    // the middle, 6 cm inside the edge, and v = 2.1 stays under the least height
                    // of 2.2 m.
                    const Vector3 side = Vec3::Cross(Vec3::up, d.outward);
                    const Vector3 p = d.bottomCenter + side * (u * d.width) + Vec3::up * v;
                    EXPECT_FALSE(m.InsideBox(p)) << b.name << " door at " << Vec3::ToString(p);
                }
        }
        // A flat roof above the storeys, reached by a ramp.
        EXPECT_GT(b.roofTop, b.origin.y + 3.f * (float)b.storeys);
        int ramps = 0, roofs = 0;
        // A building's boxes form one unbroken run in the map's list, and each box stores the
        // index of its building. Code that inserts or reorders boxes has to keep both in step.
        for (int i = b.firstBox; i < b.firstBox + b.boxCount; ++i) {
            ramps += m.boxes[i].kind == BoxKind::Ramp;
            roofs += m.boxes[i].kind == BoxKind::Roof;
            EXPECT_EQ(m.boxes[i].building, (int)(&b - m.buildings.data()));
        }
        // One ramp for each storey, the top one included, since its ramp leads to the roof.
        EXPECT_EQ(ramps, b.storeys) << b.name;
        EXPECT_GT(roofs, 0) << b.name;
        // The surface at the roof's middle is the roof.
        EXPECT_NEAR(m.SurfaceHeight(b.origin.x, b.origin.z), b.roofTop, 1e-3f) << b.name;
    }
}

TEST(MapData, KerbsAndLedgesStandAtVaultHeights) {
    const MapData& m = Map();
    std::vector<float> heights;
    for (const MapBox& b : m.boxes) {
        if (b.kind != BoxKind::Kerb && b.kind != BoxKind::Ledge && b.kind != BoxKind::Dock &&
            b.kind != BoxKind::Crate)
            continue;
        // These four kinds must carry a valid town index, because it is used here without a check.
        const float ground = m.towns[b.town].groundHeight;
        const float rise = b.WorldBounds().max().y - ground;
        EXPECT_GE(rise, 0.4f - 1e-3f);
        EXPECT_LE(rise, 2.6f);
        heights.push_back(rise);
    }
    // An ASSERT, because the two calls below would dereference the end iterator of an empty list.
    ASSERT_FALSE(heights.empty());
    // Low kerbs and tall ledges both exist.
    EXPECT_LE(*std::min_element(heights.begin(), heights.end()), 0.5f);
    EXPECT_GE(*std::max_element(heights.begin(), heights.end()), 2.f);
}

TEST(MapData, MarkersSpawnsAndLinksAreEnoughAndClear) {
    const MapData& m = Map();
    EXPECT_GE(m.itemPlacers.size(), 200u);
    EXPECT_GE(m.spawnPoints.size(), 24u);
    EXPECT_GE(m.links.size(), 30u);
    int inBuildings = 0, onRoofs = 0;
    for (const Vector3& p : m.itemPlacers) {
        EXPECT_FALSE(m.InsideBox(p)) << Vec3::ToString(p);
        // Markers float 0.1 m above their surface. The third argument is the height to look down
        // from, so a marker on a lower floor is matched with that floor and not with the roof
        // above it.
        EXPECT_NEAR(m.SurfaceHeight(p.x, p.z, p.y), p.y - 0.1f, 1e-3f) << Vec3::ToString(p);
        // The bounds are made 1 m taller, half a metre at each end, so that markers floating just
        // above a roof still count as belonging to the building.
        for (const MapBuilding& b : m.buildings)
            if (Bounds(b.bounds.center, b.bounds.size() + Vector3(0, 1, 0)).Contains(p)) {
                ++inBuildings;
                onRoofs += std::fabs(p.y - 0.1f - b.roofTop) < 1e-3f;
            }
    }
    EXPECT_GE(inBuildings, 100);
    EXPECT_GE(onRoofs, 40);
    EXPECT_GE((int)m.itemPlacers.size() - inBuildings, 40);  // across the open
    for (const Vector3& s : m.spawnPoints) {
        // A positive margin shrinks the box, as the MapBox test below shows, so -1 grows it and
        // asks for a metre of clearance around each spawn.
        EXPECT_FALSE(m.InsideBox(s, -1.f)) << Vec3::ToString(s);
        EXPECT_GT(s.y, 0.f);
    }
    for (const MapLink& l : m.links) {
        EXPECT_GT(l.start.y - l.end.y, 0.8f);  // drops go down...
        EXPECT_FALSE(l.bidirectional);         // ...one way
        // Link ends lie about 0.2 m above the surface they belong to, with 5 cm of tolerance.
        EXPECT_NEAR(m.SurfaceHeight(l.end.x, l.end.z, l.end.y), l.end.y - 0.2f, 0.05f);
        EXPECT_NEAR(m.SurfaceHeight(l.start.x, l.start.z, l.start.y), l.start.y - 0.2f, 0.05f);
    }
    EXPECT_NEAR(m.center.x, 0.f, 1e-3f);
    EXPECT_NEAR(m.center.z, 0.f, 1e-3f);
    EXPECT_NEAR(m.center.y, m.TerrainHeight(0, 0), 1e-3f);
}

TEST(MapData, ZoneStagesNestFromTheWholeMapDown) {
    // The corners are 707.1 m from the middle of the square, so a first circle centred there needs
    // a width of at least about 1414.2 m.
    const auto& stages = ZoneStages();
    ASSERT_GE(stages.size(), 5u);
    // The first circle covers every corner of the square.
    for (float x : {-500.f, 500.f})
        for (float z : {-500.f, 500.f})
            EXPECT_LE(glm::length(Vector2(x, z) - stages[0].center), stages[0].width * 0.5f);
    for (size_t i = 1; i < stages.size(); ++i) {
        // Checked apart from nesting, because InsideCircle also accepts two identical circles.
        // Comparing neighbours is enough, since nesting carries on from stage to stage.
        EXPECT_LT(stages[i].width, stages[i - 1].width);
        EXPECT_TRUE(InsideCircle(stages[i], stages[i - 1])) << "stage " << i;
    }
}

TEST(MapBox, RayDownAndContainmentFollowTheRotation) {
    MapBox b;
    b.center = {0, 1, 0};
    b.size = {2, 2, 4};
    b.rotation = Quat::Euler(0, 90, 0);  // now 4 m along X, 2 m along Z
    // After the turn the box reaches 2 m along X, so x = 1.8 hits its top at 1 + 1 = 2. Along Z it
    // reaches only 1 m, so the next ray misses and gives minus infinity.
    EXPECT_NEAR(b.TopBelow(1.8f, 0, 10), 2.f, 1e-4f);
    EXPECT_EQ(b.TopBelow(0, 1.8f, 10), -Mathf::Infinity);
    EXPECT_NEAR(b.TopBelow(0, 0, 1.5f), 1.5f, 1e-4f);  // from inside: the start
    EXPECT_TRUE(b.Contains({1.8f, 1, 0}));
    EXPECT_FALSE(b.Contains({0, 1, 1.8f}));
    // A margin of 0.5 cuts the reach along X from 2 to 1.5, which leaves 1.8 outside.
    EXPECT_FALSE(b.Contains({1.8f, 1, 0}, 0.5f));
    // Tilted 30 degrees about X: the top rises along +Z.
    b.rotation = Quat::Euler(-30, 0, 0);
    EXPECT_GT(b.TopBelow(0, 1, 10), b.TopBelow(0, -1, 10));
    const Bounds wb = b.WorldBounds();
    // With a 30 degree tilt the height becomes 2 cos 30 + 4 sin 30, about 3.73.
    EXPECT_GT(wb.size().y, 2.f);
}

TEST(MapData, RampsAndGroundStayGentleEnoughForTheNavigationVoxels) {
    // The navigation voxels (0.4 m cells) drop a cell whose neighbours differ by more than
    // the climb of 0.3 m, so slopes much above 18 degrees cut walkable ground apart.
    const MapData& m = MatchMapData();
    for (const MapBox& b : m.boxes) {
        if (b.kind != BoxKind::Ramp) continue;
        // The angle between the ramp's own up and the world's up is its slope; turning the
        // building about the vertical does not change it.
        EXPECT_LE(Vec3::Angle(b.rotation * Vec3::up, Vec3::up), 16.f);
    }
    for (const Vector3& p : m.itemPlacers) EXPECT_LE(m.TerrainSlope(p.x, p.z), 16.f);
    for (const Vector3& p : m.spawnPoints) EXPECT_LE(m.TerrainSlope(p.x, p.z), 16.f);
}
