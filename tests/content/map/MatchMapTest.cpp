// The match map as scene objects and its navigation mesh: object contract, every spawn
// point and item marker on the mesh and reachable from the map centre, links on the mesh,
// the cache, and the picture with the mesh drawn.
#include <gtest/gtest.h>

#include <memory>

#include "PngReader.h"
#include "content/map/MapPicture.h"
#include "content/map/MatchMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Renderers.h"
#include "game/match/ItemPlacer.h"
#include "support/LogCapture.h"
#include "support/SharedCache.h"
#include "support/TempDir.h"

namespace {
// Building the navigation mesh takes a second or two: one map and one mesh per test binary.
class MatchMapTest : public ::testing::Test {
  protected:
    // The test framework runs this once before the suite's first test, so every fixture test
    // shares the same runtime, map and mesh. The order counts: physics is installed before the
    // map's colliders are made, and the mesh is built from the active scene once the map's objects
    // are in it. The build's result is only stored here, and the tests that need the mesh assert
    // it themselves.
    static void SetUpTestSuite() {
        rt = new Runtime();
        cache = new TempDir();
        PhysicsSystem::Install(*rt);
        objects = new MatchMapObjects(BuildMatchMap());
        built = BuildMatchMapNavMesh(rt->activeScene(), SharedTestCache());
    }
    // The struct of pointers into the scene goes first, while the runtime holding that scene still
    // exists.
    static void TearDownTestSuite() {
        delete objects;
        delete rt;
        delete cache;
    }
    // Snaps a point to the mesh within a distance of 1. When nothing is found, ok is false and the
    // returned position means nothing, so callers must look at ok before they use it.
    static Vector3 OnMesh(const Vector3& p, bool& ok) {
        NavMeshHit hit;
        ok = NavMesh::SamplePosition(p, hit, 1.f, NavMesh::AllAreas);
        return hit.position;
    }
    static inline Runtime* rt = nullptr;
    static inline TempDir* cache = nullptr;
    static inline MatchMapObjects* objects = nullptr;
    static inline bool built = false;
};

// Counts direct children only. Searching backwards from index 0 can match nowhere but at the start
// of the name, and the comparison then adds 1 or 0. For the prefix "SpawnPoint (", a child
// "SpawnPoint (12)" counts and "OldSpawnPoint (1)" does not.
int CountChildren(Transform* parent, const std::string& prefix) {
    int n = 0;
    for (Transform* c : parent->children()) n += c->gameObject()->name.rfind(prefix, 0) == 0;
    return n;
}
}  // namespace

TEST_F(MatchMapTest, ObjectsCarryTheNamesTagsAndComponentsTheGameLooksFor) {
    const MapData& map = MatchMapData();
    ASSERT_TRUE(objects->root);
    EXPECT_EQ(objects->root->name, "Map");
    Transform* root = objects->root->transform();

    GameObject* terrain = objects->terrain;
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->tag, "Ground");
    ASSERT_NE(terrain->GetComponent<TerrainCollider>(), nullptr);
    EXPECT_EQ(terrain->GetComponent<TerrainCollider>()->terrainData->resolution,
              MapData::kResolution);
    ASSERT_NE(terrain->GetComponent<MeshFilter>(), nullptr);
    EXPECT_GT(terrain->GetComponent<MeshFilter>()->mesh->triangleCount(), 10000);

    Transform* water = root->Find("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_NE(water->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_TRUE(water->GetComponent<MeshRenderer>()->sharedMaterial->transparent);
    // The water is drawn but has no collider, so nothing in the physics can rest on its surface.
    EXPECT_EQ(water->gameObject()->GetComponentInChildren<Collider>(), nullptr);

    ASSERT_TRUE(objects->spawnParent);
    EXPECT_EQ(objects->spawnParent->name, "playerSpawnPoints");
    // The count guards against missing or doubled points, and the path lookup after it pins the
    // numbering, which starts at 1 and not at 0.
    EXPECT_EQ(CountChildren(objects->spawnParent->transform(), "SpawnPoint ("),
              (int)map.spawnPoints.size());
    EXPECT_NE(root->Find("playerSpawnPoints/SpawnPoint (1)"), nullptr);
    EXPECT_EQ(objects->root->GetComponentsInChildren<ItemPlacer>().size(), map.itemPlacers.size());
    EXPECT_NE(root->Find("ItemPlacers/ItemPlacer (1)"), nullptr);
    EXPECT_EQ(objects->root->GetComponentsInChildren<NavLink>().size(), map.links.size());
    EXPECT_NE(root->Find("JumpLinks/JumpLink (1)"), nullptr);
    // The square's sides are walled off (colliders only).
    Transform* edge = root->Find("MapEdge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->gameObject()->GetComponentsInChildren<BoxCollider>().size(), 4u);
    EXPECT_EQ(edge->gameObject()->GetComponentInChildren<MeshRenderer>(), nullptr);
    ASSERT_TRUE(objects->center);
    EXPECT_EQ(objects->center->name, "MapCenter");
    EXPECT_EQ(objects->stages.size(), map.zoneStages.size());

    // Each building draws one merged mesh and keeps one collider per box.
    int buildings = 0;
    // A town owns a run of consecutive entries in the shared building array: with firstBuilding 5
    // and buildingCount 3 it has 5, 6 and 7. The counter carries on across towns, so its total can
    // be compared with the size of the array to notice buildings that no town claims.
    for (const MapTown& t : map.towns)
        for (int b = t.firstBuilding; b < t.firstBuilding + t.buildingCount; ++b, ++buildings) {
            const MapBuilding& mb = map.buildings[b];
            Transform* bt = root->Find("Towns/" + t.name + "/" + mb.name);
            ASSERT_NE(bt, nullptr) << mb.name;
            EXPECT_EQ(bt->gameObject()->GetComponentsInChildren<MeshRenderer>().size(), 1u)
                << mb.name;
            EXPECT_EQ(bt->gameObject()->GetComponentsInChildren<BoxCollider>().size(),
                      (size_t)mb.boxCount);
            // A box has six faces of two triangles, so a building of 5 boxes must have 60. The
            // merge therefore keeps hidden faces too; dropping them would need a new expectation
            // here.
            EXPECT_EQ(bt->GetComponent<MeshFilter>()->mesh->triangleCount(), 12 * mb.boxCount);
        }
    EXPECT_EQ(buildings, (int)map.buildings.size());
    // Box colliders sit where the data puts them.
    Transform* wall =
        root->Find("Towns/" + map.towns[0].name + "/" + map.buildings[0].name + "/Floor (1)");
    ASSERT_NE(wall, nullptr);
    // This compares the world position with the data, so any offset on the map, town or building
    // above the box has to cancel out in its local position.
    EXPECT_LT(Vec3::Distance(wall->position(), map.boxes[map.buildings[0].firstBox].center), 1e-3f);
}

TEST_F(MatchMapTest, SpawnPointsAndMarkersAreOnTheMeshAndReachableFromTheCentre) {
    ASSERT_TRUE(built);
    const MapData& map = MatchMapData();
    bool ok = false;
    // Paths are asked for between points already on the mesh, so the centre is snapped once and
    // serves as the start of every path below.
    const Vector3 centre = OnMesh(map.center, ok);
    ASSERT_TRUE(ok) << "the map centre is off the mesh";
    // Goes through all the points without stopping at the first bad one, so a single run names
    // each position that has to be moved in the map data.
    auto check = [&](const std::vector<Vector3>& points, const char* what) {
        int off = 0, unreachable = 0;
        for (const Vector3& p : points) {
            bool on = false;
            const Vector3 q = OnMesh(p, on);
            if (!on) {
                ++off;
                ADD_FAILURE() << what << " off the mesh at " << Vec3::ToString(p);
                // Without a mesh position there is no end for a path, and the point is already
                // counted as off the mesh.
                continue;
            }
            NavMeshPath path;
            NavMesh::CalculatePath(centre, q, NavMesh::AllAreas, path);
            // Only a complete path passes. A partial one, which stops short of the point, counts
            // as unreachable.
            if (path.status != NavMeshPathStatus::PathComplete) {
                ++unreachable;
                ADD_FAILURE() << what << " unreachable at " << Vec3::ToString(p);
            }
        }
        EXPECT_EQ(off + unreachable, 0) << what;
    };
    check(map.spawnPoints, "spawn point");
    check(map.itemPlacers, "item marker");
}

TEST_F(MatchMapTest, EveryJumpLinkEndLiesOnTheMesh) {
    ASSERT_TRUE(built);
    for (NavLink* link : objects->root->GetComponentsInChildren<NavLink>()) {
        // The ends come from what the scene object hands to the mesh build, not from the map data,
        // so a mistake made while placing the link shows up here as well.
        const NavMeshLinkInput l = link->ToBuildInput();
        bool a = false, b = false;
        OnMesh(l.start, a);
        OnMesh(l.end, b);
        EXPECT_TRUE(a && b) << link->gameObject()->name << " " << Vec3::ToString(l.start) << " -> "
                            << Vec3::ToString(l.end);
        // Jump links lead one way, from start to end.
        EXPECT_FALSE(link->bidirectional);
    }
}

TEST_F(MatchMapTest, TheSecondBuildComesFromTheCache) {
    ASSERT_TRUE(built);
    NavMeshSystem* nav = NavMeshSystem::Current();
    const int polys = nav->data()->polyCount();
    // The suite's own build may already have been loaded from the shared cache, so the counter can
    // start at 0 or 1. Only its growth by one is a sure sign that this second build was a load.
    const int loads = nav->buildStats().cacheLoads;
    ASSERT_TRUE(BuildMatchMapNavMesh(rt->activeScene(), SharedTestCache()));
    EXPECT_EQ(nav->buildStats().cacheLoads, loads + 1);
    // The loaded mesh must be as large as the one it replaces, because later tests go on using it.
    EXPECT_EQ(nav->data()->polyCount(), polys);
}

TEST_F(MatchMapTest, ThePictureShowsTheNavigationMesh) {
    ASSERT_TRUE(built);
    TempDir dir;
    const std::string with = dir.str() + "/with.png", without = dir.str() + "/without.png";
    // The short call draws the mesh by default; the null argument in the next one leaves it out.
    // All else is equal, so differing pixels come from the mesh.
    ASSERT_TRUE(WriteMapPicture(with, 256));
    ASSERT_TRUE(WriteMapPicture(without, 256, nullptr));
    const PngImage a = ReadPng(with), b = ReadPng(without);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.width, 256);
    EXPECT_EQ(a.height, 256);
    int tinted = 0;
    // Pixels are three bytes, red, green and blue, so i + 2 is the blue one. A pixel counts as
    // tinted when drawing the mesh made it bluer. Both pictures have the same size, so one index
    // means the same place in both.
    for (size_t i = 0; i < a.pixels.size(); i += 3) tinted += a.pixels[i + 2] > b.pixels[i + 2];
    EXPECT_GT(tinted, 256 * 256 / 2);  // most of the land is walkable
}

TEST(MatchMapScene, TheMeshCanBeBuiltFromTheSceneBuilder) {
    // A scene builder runs before its objects are active; the mesh still covers the map.
    Runtime rt;
    PhysicsSystem::Install(rt);
    TempDir cache;
    bool built = false;
    // The builder captures the local variables by reference. That works because the immediate load
    // runs it before returning, as the assertion on the result right after relies on.
    rt.RegisterScene(0, {"Match", [&](Scene& scene) {
                             BuildMatchMap();
                             built = BuildMatchMapNavMesh(scene, cache.str());
                         }});
    rt.LoadSceneImmediate(0);
    ASSERT_TRUE(built);
    const MapData& map = MatchMapData();
    NavMeshHit a, b;
    ASSERT_TRUE(NavMesh::SamplePosition(map.center, a, 1.f, NavMesh::AllAreas));
    // One item is enough here, since the fixture's test goes through them all; this only shows
    // that the mesh built during loading is usable.
    ASSERT_TRUE(NavMesh::SamplePosition(map.itemPlacers.back(), b, 1.f, NavMesh::AllAreas));
    NavMeshPath path;
    NavMesh::CalculatePath(a.position, b.position, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The first link in the mesh data must carry the id of the first jump link in the scene, so a
    // link met on a path can be traced back to its component.
    EXPECT_EQ(NavMeshSystem::Current()->data()->LinkOwner(0),
              rt.activeScene().Find("Map/JumpLinks/JumpLink (1)")->GetComponent<NavLink>()->id());
}
