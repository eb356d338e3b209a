// Buildings from the kit: every floor and the roof can be walked to from the front door,
// wherever the building stands against the navigation voxels, and bad plans are reported.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "content/map/BuildingKit.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSceneGeometry.h"
#include "engine/nav/NavMeshSystem.h"
#include "support/LogCapture.h"

namespace {
// One building plan to try. Lengths are in metres, and storeyHeight is the height of a single
// storey.
struct Case {
    const char* name;
    BuildingType type;
    float width, depth;
    int storeys;
    float storeyHeight;
};
// The plans the towns use.
const Case kCases[] = {
    {"House", BuildingType::House, 10.f, 14.5f, 1, 3.f},
    {"Villa", BuildingType::Villa, 12.f, 14.5f, 2, 3.f},
    {"Hall", BuildingType::Hall, 18.f, 16.5f, 1, 3.5f},
};
}  // namespace

// Builds a navigation mesh for each of 36 placements (3 plans, 3 offsets, 4 turns) and asks for a
// path from outside the front door to every item spot. A ramp or doorway that the voxels cut apart
// shows up as an incomplete path.
TEST(BuildingKit, EveryItemSpotIsReachableFromTheFrontDoorAtAnyPlacement) {
    Runtime rt;
    NavMeshSystem* nav = NavMeshSystem::Install(rt);
    NavMeshBuildSettings settings;
    settings.threads = 1;
    for (const Case& c : kCases)
        // Offsets within a 0.4 m voxel and every turn: the ramps' joints must not depend on them.
        for (float offset : {0.f, 0.13f, 0.27f})
            for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
                MapData map;
                BuildingPlan plan;
                plan.name = c.name;
                plan.type = c.type;
                plan.width = c.width;
                plan.depth = c.depth;
                plan.storeys = c.storeys;
                plan.storeyHeight = c.storeyHeight;
                // The factor 0.7 gives x and z different positions within a voxel: an offset of
                // 0.27 puts the origin at x 0.27 and z 0.189.
                plan.origin = {offset, 0.f, offset * 0.7f};
                plan.yaw = yaw;
                BuildingKit::Build(plan, map);

                NavMeshBuildInput input;
                // A flat 60 m square at height 0, as two triangles wound to face up. Without it
                // there would be no ground outside the door to start from.
                input.vertices = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
                input.indices = {0, 2, 1, 0, 3, 2};
                // Each box is rotated about its own centre and then moved into place; the other
                // order would swing it around the world origin.
                for (const MapBox& b : map.boxes)
                    NavMeshSceneGeometry::AppendBox(
                        glm::translate(Matrix4x4(1.f), b.center) * glm::mat4_cast(b.rotation),
                        Vec3::zero, b.size, input);
                ASSERT_TRUE(nav->Build(input, settings));
                const Vector3 door = map.buildings[0].doors.front().bottomCenter;
                // Three metres out along the door's outward direction, so the path has to come in
                // from the open ground.
                const Vector3 outside = door + map.buildings[0].doors.front().outward * 3.f;
                for (const Vector3& spot : map.itemPlacers) {
                    NavMeshPath path;
                    NavMesh::CalculatePath(outside, spot, NavMesh::AllAreas, path);
                    // The status matters because a path that stops short of the spot can still
                    // have corners.
                    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete)
                        << c.name << " offset " << offset << " yaw " << yaw << " spot "
                        << Vec3::ToString(spot);
                }
            }
}

TEST(BuildingKit, WarnsOfAPlanTooShallowForItsRamp) {
    LogCapture log;
    MapData map;
    BuildingPlan plan;
    plan.name = "Shed";
    plan.depth = 6.f;
    BuildingKit::Build(plan, map);
    EXPECT_TRUE(log.Contains("Shed is too shallow"));
    ASSERT_EQ(map.buildings.size(), 1u);
    // The warning does not stop the build: the shallow building is still recorded, and its box
    // count covers all boxes in this otherwise empty map.
    EXPECT_EQ(map.buildings[0].boxCount, (int)map.boxes.size());
}
