// Nearest points, area masks, complete and partial paths, corners around obstacles, rays.
#include <gtest/gtest.h>

#include <set>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavMeshQueries.h"
#include "engine/render/Mesh.h"
#include "tests/engine/nav/NavTestWorld.h"

using namespace navtest;

namespace {
struct NavQueryTest : NavWorld {
    // A 20 x 20 floor whose half z > 10 is area 3, and an island 10 m away at x 30..40.
    void SetUp() override {
        NavMeshBuildInput in;
        // The first two floors share the edge at z 10, so a path can pass from area 0 to area 3.
        // The third is separated from them by the gap between x 20 and 30.
        AddFloor(in, 0, 0, 20, 10, 0, 0);
        AddFloor(in, 0, 10, 20, 20, 0, 3);
        AddFloor(in, 30, 0, 40, 10, 0, 0);
        ASSERT_TRUE(nav->Build(in, FineSettings()));
    }
};

// The segment a-b crosses the rectangle [x0, x1] x [z0, z1] in the XZ plane.
bool SegmentCrosses(Vector3 a, Vector3 b, float x0, float z0, float x1, float z1) {
    // Tests 101 points along the segment, both ends included, and ignores height. For the 10 m
    // segments checked below they lie about 0.1 m apart. The comparisons are strict, so a segment
    // that merely touches the border does not count as crossing.
    for (int i = 0; i <= 100; ++i) {
        Vector3 p = Vec3::Lerp(a, b, i / 100.f);
        if (p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1) return true;
    }
    return false;
}
}  // namespace

TEST_F(NavQueryTest, SamplePositionFindsTheNearestPointWithinItsSphere) {
    struct Case {
        const char* what;
        Vector3 source;
        float maxDistance;
        int mask;
        bool found;
        float distance;
    };
    // The two cases beside the edge tell a sphere from a box. From x 20.7 and y 1.3 the edge at
    // 19.4 is 1.3 away on both axes, inside a reach of 1.5, but 1.84 in a straight line, so
    // nothing is found. From x 20.8 at floor height it is 1.4 away and is found. The distance
    // column is read only for cases that find a point.
    const Case cases[] = {
        {"on the floor", {5, 0, 5}, 1.f, NavMesh::AllAreas, true, 0.f},
        {"above the floor within reach", {5, 0.8f, 5}, 1.f, NavMesh::AllAreas, true, 0.8f},
        {"above the floor out of reach", {5, 1.5f, 5}, 1.f, NavMesh::AllAreas, false, 0},
        // Beside the eroded edge (x 19.4): inside the search box, outside the sphere.
        {"beside the edge, corner of the box", {20.7f, 1.3f, 5}, 1.5f, NavMesh::AllAreas, false, 0},
        {"beside the edge within reach", {20.8f, 0, 5}, 1.5f, NavMesh::AllAreas, true, 1.4f},
        {"walkable only, on area 3", {5, 0, 15}, 1.f, 1, false, 0},
        {"area 3 only, on area 3", {5, 0, 15}, 1.f, 1 << 3, true, 0.f},
        {"area 3 only, near the border from area 0", {5, 0, 9.5f}, 1.f, 1 << 3, true, 0.5f},
        {"zero distance", {5, 0, 5}, 0.f, NavMesh::AllAreas, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        hit.hit = !c.found;  // must be overwritten
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.distance, c.distance, 0.15f);
            // The reported distance has to match the reported point closely. The wider 0.15
            // allowed above is for the mesh itself, whose surface and edges follow the floor only
            // roughly.
            EXPECT_NEAR(Vec3::Distance(hit.position, c.source), hit.distance, 1e-4f);
            EXPECT_NEAR(hit.position.y, 0.f, 0.15f);
            EXPECT_GT(hit.normal.y, 0.99f);
        }
    }
}

// The query asks for all areas, yet the hit names just the area it landed on: 1 for area 0, and 1
// << 3, or 8, for area 3.
TEST_F(NavQueryTest, HitMaskIsTheAreaBitOfThePolygon) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1);
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 15}, hit, 1.f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 3);
}

TEST_F(NavQueryTest, PathsAreCompleteOnOneIslandAndPartialToAnother) {
    NavMeshPath path;
    // The end lies in the area 3 half, so the path must cross the border at z 10.
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 2}, {18, 0, 18}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(Vec3::Distance(path.corners.back(), {18, 0, 18}), 0.f, 0.2f);

    // The island: the path leads to the nearest reachable point, the floor's far edge.
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {35, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners.back().x, 19.6f, 0.3f);

    // A target on an area the mask leaves out has no end to go to.
    EXPECT_FALSE(NavMesh::CalculatePath({2, 0, 2}, {10, 0, 18}, 1, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // The shift binds tighter than the or, so the mask is 9: areas 0 and 3.
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 2}, {10, 0, 18}, 1 | 1 << 3, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavQueryTest, PathIsInvalidWhenAnEndIsFarFromTheMesh) {
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({2, 0, 2}, {100, 0, 100}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    // Here the start is the bad end, 50 m above the floor.
    EXPECT_FALSE(NavMesh::CalculatePath({2, 50, 2}, {5, 0, 5}, NavMesh::AllAreas, path));
}

TEST_F(NavQueryTest, UnreachableEndsAreRememberedSoRepeatedAsksDoNotSearch) {
    NavMeshPath first, again;
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {35, 0, 5}, NavMesh::AllAreas, first));
    // Read after the first ask, which had to search; everything below is measured against this
    // count.
    const long searches = nav->pathSearches();
    // The five starts run from z 3 to z 5 and differ from the first, so the answer is remembered
    // for the end and not for the pair of points. None of them may add a search.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(
            NavMesh::CalculatePath({3, 0, 3 + i * 0.5f}, {35, 0, 5}, NavMesh::AllAreas, again));
        EXPECT_EQ(again.status, NavMeshPathStatus::PathPartial);
        EXPECT_NEAR(Vec3::Distance(again.corners.back(), first.corners.back()), 0.f, 0.5f);
    }
    EXPECT_EQ(nav->pathSearches(), searches);
    EXPECT_EQ(nav->queries()->stats().unreachableRecalls, 5);
    // Another mask is another question.
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {35, 0, 5}, 1, again));
    EXPECT_EQ(nav->pathSearches(), searches + 1);
    // After a while the end is searched again.
    rt.RunSeconds(NavMeshQueries::kUnreachableMemorySeconds + 1);
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {35, 0, 5}, NavMesh::AllAreas, again));
    EXPECT_EQ(nav->pathSearches(), searches + 2);
}

TEST_F(NavWorld, CornersGoAroundAnObstacle) {
    NavMeshBuildInput in;
    AddFloor(in, 0, 0, 30, 12);
    // The floor goes on to z 12, which leaves a 4 m passage beyond the end of the wall.
    AddBox(in, {15, 1, 4}, {2, 2, 8});  // a wall from z 0 to 8 across the middle
    ASSERT_TRUE(nav->Build(in, FineSettings()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 3}, {25, 0, 3}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // An ASSERT, as the lines below read corners 1 and 2 directly.
    ASSERT_EQ(path.corners.size(), 4u);  // start, round the wall's two far corners, end
    // The wall ends at x 14 and 16 and at z 8, and the mesh keeps the agent's radius of 0.4 away
    // from it. The turns are therefore expected near (13.6, 8.4) and x 16.4.
    EXPECT_NEAR(path.corners[1].x, 14.f - 0.4f, 0.3f);
    EXPECT_NEAR(path.corners[1].z, 8.f + 0.4f, 0.3f);
    EXPECT_NEAR(path.corners[2].x, 16.f + 0.4f, 0.3f);
    // Each corner is joined to the one before it and tested against the bare wall, without the
    // radius, so cutting into the margin is allowed but passing through the wall is not.
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(SegmentCrosses(path.corners[i - 1], path.corners[i], 14, 0, 16, 8))
            << "segment " << i;
}

TEST_F(NavWorld, RaycastStopsAtTheMeshEdge) {
    NavMeshBuildInput in;
    AddFloor(in, 0, 0, 10, 10);
    ASSERT_TRUE(nav->Build(in, FineSettings()));
    NavMeshHit hit;
    // True means that the ray was blocked. It stops at 9.6, the edge at 10 less the radius, and
    // the normal points back towards the start.
    EXPECT_TRUE(NavMesh::Raycast({2, 0, 5}, {20, 0, 5}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 9.6f, 0.3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 0.05f);
    // A free ray returns false and still fills in the hit, with the ray's own end as the position;
    // hence the tight tolerance.
    EXPECT_FALSE(NavMesh::Raycast({2, 0, 5}, {8, 0, 5}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 8.f, 1e-3f);
}

TEST(NavNoMesh, QueriesFindNothingWithoutASystemOrAMesh) {
    // A runtime alone has no navigation system, so the first two calls must answer without one.
    // The call after Install covers the next stage, a system that has no mesh yet.
    Runtime rt;
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    NavMeshSystem::Install(rt);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.f, NavMesh::AllAreas));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavWorld, AMaskThatCutsTheWayGivesAPartialPath) {
    NavMeshBuildInput in;
    AddFloor(in, 0, 0, 10, 10, 0, 0);
    AddFloor(in, 10, 0, 12, 10, 0, 3);  // a strip of area 3 between two walkable floors
    AddFloor(in, 12, 0, 22, 10, 0, 0);
    ASSERT_TRUE(nav->Build(in, FineSettings()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {20, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The end lies on an allowed area and can be placed, so the result is partial and not invalid.
    // The path stops at x 10 rather than 9.6 because a change of area is no outer edge and is not
    // shrunk by the radius.
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {20, 0, 5}, 1, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners.back().x, 10.f, 0.3f);
    // One island for every mask, but the search ran out of places: remembered too.
    const long searches = nav->pathSearches();
    // Another start with the same end and mask, answered without a new search.
    ASSERT_TRUE(NavMesh::CalculatePath({3, 0, 4}, {20, 0, 5}, 1, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_EQ(nav->pathSearches(), searches);
}

// The polygon walk gives what the mesh holds, in world space, with each polygon's area bits.
TEST_F(NavWorld, PolygonsAndLinksAreWalkedInWorldSpace) {
    NavMeshBuildInput in;
    AddFloor(in, 0, 0, 10, 10);
    AddFloor(in, 20, 0, 30, 10, 0, 3);
    NavMeshLinkInput jump;
    // Both ends lie inside the shrunken floors, which stop near x 9.6 and begin again near x 20.4.
    jump.start = {9, 0, 5};
    jump.end = {21, 0, 5};
    jump.bidirectional = false;
    in.links.push_back(jump);
    ASSERT_TRUE(nav->Build(in, FineSettings()));

    int polygons = 0;
    Bounds seen;
    bool first = true;
    std::set<int> areas;
    NavMesh::ForEachPolygon([&](const NavMeshPolygon& p) {
        ++polygons;
        // A failed ASSERT leaves the callback and so skips this polygon; the walk itself goes on.
        ASSERT_GE(p.vertexCount, 3);
        EXPECT_EQ(p.flags, 1 << p.area);
        areas.insert(p.area);
        for (int i = 0; i < p.vertexCount; ++i) {
            // The box starts as a single point on the first vertex. One that already held the
            // origin would fail the check on min().x below.
            if (first) seen = Bounds(p.vertices[i], Vector3(0));
            first = false;
            seen.Encapsulate(p.vertices[i]);
        }
    });
    std::vector<NavMeshOffMeshLink> links;
    NavMesh::ForEachOffMeshLink([&](const NavMeshOffMeshLink& l) { links.push_back(l); });

    // The mesh stores a link as a polygon of its own, so its count covers both walks, while
    // ForEachPolygon leaves the links out.
    EXPECT_EQ(polygons + (int)links.size(), nav->data()->polyCount());
    EXPECT_EQ(areas, (std::set<int>{0, 3}));
    // Inside the floors, shrunk by the agent's radius.
    EXPECT_GT(seen.min().x, 0.f);
    EXPECT_LT(seen.max().x, 30.f);
    EXPECT_NEAR(seen.center.y, 0.f, 0.3f);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_LT(Vec3::Distance(links[0].start, jump.start), 1.f);
    EXPECT_LT(Vec3::Distance(links[0].end, jump.end), 1.f);
    EXPECT_FALSE(links[0].bidirectional);

    // Without a mesh both walks must return without calling back.
    nav->Clear();
    int after = 0;
    NavMesh::ForEachPolygon([&](const NavMeshPolygon&) { ++after; });
    NavMesh::ForEachOffMeshLink([&](const NavMeshOffMeshLink&) { ++after; });
    EXPECT_EQ(after, 0);
}
