// Building the mesh: bad input, threads, the on-disk cache, asynchronous builds and scene
// unloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavMeshCache.h"
#include "engine/nav/detail/NavMeshQueries.h"
#include "tests/engine/nav/NavTestWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace navtest;

namespace {
// Floors joined by a ramp and a box on the first: several tiles with the fine settings.
NavMeshBuildInput Course() {
    NavMeshBuildInput in;
    AddFloor(in, 0, 0, 30, 20);
    AddFloor(in, 40, 0, 60, 20, 2.f);
    // Taken before the ramp's vertices go in, so b is the index of the first of them and the two
    // triangles below can count from it. Their corner order gives normals that point up.
    uint32_t b = (uint32_t)in.vertices.size();
    in.vertices.insert(in.vertices.end(), {{30, 0, 5}, {40, 2, 5}, {40, 2, 15}, {30, 0, 15}});
    in.indices.insert(in.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    // Centred at y 1 and 2 high, the box covers x 13 to 17 and z 8 to 12 and has its top at y 2,
    // level with the second floor but cut off from it.
    AddBox(in, {15, 1, 10}, {4, 2, 4});
    return in;
}

// Goes from a corner of the low floor to the far corner of the raised one, so a complete path has
// to use the ramp. The call's result is dropped because the status in the returned path tells the
// same story to the callers.
NavMeshPath PathAcross() {
    NavMeshPath p;
    NavMesh::CalculatePath({2, 0, 2}, {58, 2, 18}, NavMesh::AllAreas, p);
    return p;
}

// The size check is an ASSERT because the loop indexes b with a's count. It leaves this helper
// alone, not the test that called it, and the failure is still recorded.
void ExpectSamePath(const NavMeshPath& a, const NavMeshPath& b) {
    EXPECT_EQ(a.status, b.status);
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (size_t i = 0; i < a.corners.size(); ++i)
        EXPECT_EQ(a.corners[i], b.corners[i]) << "corner " << i;
}

// Turns the cache on by giving the settings a fresh folder. The file name is worked out from the
// same key functions for the unchanged input and settings, so a test that alters either one gets a
// different name and must not expect its mesh in `file`.
struct NavCacheTest : NavWorld {
    TempDir dir;
    NavMeshBuildSettings settings = FineSettings();
    NavMeshBuildInput input = Course();
    std::string file;
    void SetUp() override {
        settings.cacheDir = dir.str();
        file = NavMeshCache::FileFor(dir.str(), NavMeshCache::Key(input, settings));
    }
};
}  // namespace

TEST_F(NavWorld, BuildsAcrossTilesAndFloors) {
    ASSERT_TRUE(nav->Build(Course(), FineSettings()));
    EXPECT_GT(nav->data()->tileCount(), 4);
    // The ramp joins the floors into one island; the box top is another.
    NavMeshQueries& q = *nav->queries();
    Vector3 at;
    // Each lookup turns a world point into the nearest polygon and that polygon into its island
    // number. Equal numbers for the two floors mean that the ramp connects them.
    const int low =
        nav->data()->detour().IslandOf(q.FindNearest({2, 0, 2}, {1, 1, 1}, q.Filter(-1), at));
    EXPECT_EQ(
        nav->data()->detour().IslandOf(q.FindNearest({58, 2, 18}, {1, 1, 1}, q.Filter(-1), at)),
        low);
    // The search is only 0.5 high here, so from y 2 it can't pick up the floor at y 0 below the
    // box.
    const int top =
        nav->data()->detour().IslandOf(q.FindNearest({15, 2, 10}, {1, 0.5f, 1}, q.Filter(-1), at));
    // A negative number would also differ from `low`, so it is ruled out first.
    EXPECT_GE(top, 0);
    EXPECT_NE(top, low);
    NavMeshPath p = PathAcross();
    EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(p.corners.back().y, 2.f, 0.1f);
    EXPECT_GT(nav->data()->memoryBytes(), 0u);
}

TEST_F(NavWorld, ThreadCountDoesNotChangeTheMesh) {
    NavMeshBuildSettings s = FineSettings();
    s.threads = 1;
    ASSERT_TRUE(nav->Build(Course(), s));
    // Kept as a copy, since the next build replaces the mesh that this path was found on.
    const NavMeshPath one = PathAcross();
    const size_t bytes = nav->data()->memoryBytes();
    const int polys = nav->data()->polyCount();
    s.threads = 3;
    ASSERT_TRUE(nav->Build(Course(), s));
    ExpectSamePath(one, PathAcross());
    EXPECT_EQ(nav->data()->memoryBytes(), bytes);
    EXPECT_EQ(nav->data()->polyCount(), polys);
}

// One system runs the whole table in order, so a failing case that follows a good build also shows
// that the old mesh is gone: "nothing walkable" comes after two builds that succeed, and hasMesh()
// must still be false.
TEST_F(NavWorld, BadInputIsReportedAndSkipped) {
    struct Case {
        const char* what;
        NavMeshBuildInput input;
        NavMeshBuildSettings settings;
        // Expected both as the result of Build and as hasMesh() afterwards.
        bool builds;
        const char* log;
    };
    NavMeshBuildInput nothing;
    NavMeshBuildInput badIndex = Course();
    // One more triangle whose last index lies far past the course's few vertices. It must be left
    // out without spoiling the rest.
    badIndex.indices.insert(badIndex.indices.end(), {0, 1, 9999});
    NavMeshBuildInput badVertex = Course();
    badVertex.vertices.push_back({NAN, 0, 0});
    // The index itself is in range, as it names the vertex just added, so the coordinate is what
    // gets this triangle rejected.
    badVertex.indices.insert(badVertex.indices.end(),
                             {0, 1, (uint32_t)badVertex.vertices.size() - 1});
    NavMeshBuildInput wall;  // only a vertical wall: nothing to walk on
    wall.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
    wall.indices = {0, 1, 2, 0, 2, 3};
    NavMeshBuildInput badLink = Course();
    NavMeshLinkInput stray;
    // Far outside the course, which ends at x 60, while the other end lies on the floor. The link
    // is reported and the build still succeeds.
    stray.start = {500, 0, 500};
    stray.end = {2, 0, 2};
    badLink.links.push_back(stray);
    NavMeshBuildSettings zeroCell = FineSettings();
    zeroCell.cellSize = 0;
    const Case cases[] = {
        {"no triangles", nothing, FineSettings(), false, "no triangles"},
        {"index out of range", badIndex, FineSettings(), true, "1 triangles with bad indices"},
        {"vertex not a number", badVertex, FineSettings(), true,
         "1 triangles with bad indices or coordinates"},
        {"nothing walkable", wall, FineSettings(), false, "nothing walkable"},
        {"link off the geometry", badLink, FineSettings(), true, "1 links start off the geometry"},
        {"zero cell size", Course(), zeroCell, false, "unusable settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that a line logged by an earlier case can't satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(nav->Build(c.input, c.settings), c.builds);
        EXPECT_EQ(nav->hasMesh(), c.builds);
        EXPECT_TRUE(log.Contains(c.log));
        if (c.builds) {
            EXPECT_EQ(PathAcross().status, NavMeshPathStatus::PathComplete);
        }
    }
}

TEST_F(NavCacheTest, SecondBuildLoadsTheCachedMesh) {
    ASSERT_TRUE(nav->Build(input, settings));
    EXPECT_EQ(nav->buildStats().builds, 1);
    EXPECT_FALSE(nav->buildStats().lastFromCache);
    // Also proves that the name worked out in SetUp is the one Build writes to, which the damage
    // test depends on.
    EXPECT_TRUE(std::filesystem::exists(file));
    const NavMeshPath built = PathAcross();
    const int polys = nav->data()->polyCount();

    // The second runtime has its own system with its own counters, so the file on disk is what the
    // two share. A load from it counts under cacheLoads and leaves builds at 0.
    Runtime other;
    NavMeshSystem* again = NavMeshSystem::Install(other);
    ASSERT_TRUE(again->Build(input, settings));
    EXPECT_EQ(again->buildStats().builds, 0);
    EXPECT_EQ(again->buildStats().cacheLoads, 1);
    EXPECT_TRUE(again->buildStats().lastFromCache);
    EXPECT_EQ(again->data()->polyCount(), polys);
    ExpectSamePath(built, PathAcross());
}

TEST_F(NavCacheTest, OtherInputOrSettingsAreNotServedFromTheCache) {
    ASSERT_TRUE(nav->Build(input, settings));
    NavMeshBuildSettings wider = settings;
    // The radius is what must give this build a new key; the thread count changed with it has no
    // say in that, as the last step shows.
    wider.agentRadius = 0.6f;
    wider.threads = 1;
    ASSERT_TRUE(nav->Build(input, wider));
    NavMeshBuildInput moved = input;
    moved.vertices[0].x += 0.5f;
    ASSERT_TRUE(nav->Build(moved, settings));
    // Three different keys, three builds: the original, the wider agent and the moved vertex.
    EXPECT_EQ(nav->buildStats().builds, 3);
    EXPECT_EQ(nav->buildStats().cacheLoads, 0);
    // Thread counts do not change the mesh, so they share its file.
    NavMeshBuildSettings single = settings;
    single.threads = 1;
    ASSERT_TRUE(nav->Build(input, single));
    EXPECT_EQ(nav->buildStats().cacheLoads, 1);
}

// Each case damages the file that the previous case's rebuild wrote, so the table works only as
// long as a failed load ends in a fresh, complete file.
TEST_F(NavCacheTest, DamagedCacheIsRebuiltWithALogLine) {
    ASSERT_TRUE(nav->Build(input, settings));
    const NavMeshPath built = PathAcross();
    const auto size = std::filesystem::file_size(file);
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a flipped byte",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp((std::streamoff)size / 2);
             char c = 0;
             f.read(&c, 1);
             // Reading moved the position past the byte, and a stream needs a seek between a read
             // and a write anyway. Inverting the bits guarantees a changed value while the length
             // stays the same, so the size can't give the damage away.
             f.seekp((std::streamoff)size / 2);
             c = (char)~c;
             f.write(&c, 1);
         }},
        {"truncated", [&] { std::filesystem::resize_file(file, size / 3); }},
        {"empty", [&] { std::filesystem::resize_file(file, 0); }},
        {"text", [&] { std::ofstream(file, std::ios::trunc) << "not a navigation mesh"; }},
    };
    int builds = nav->buildStats().builds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The streams used for the damage close inside the call, so the change is on disk before
        // Build opens the file.
        c.damage();
        LogCapture log;
        ASSERT_TRUE(nav->Build(input, settings));
        EXPECT_TRUE(log.Contains("navigation cache:"));
        EXPECT_EQ(nav->buildStats().builds, ++builds);
        ExpectSamePath(built, PathAcross());
        // The rebuild wrote a good file again.
        EXPECT_EQ(std::filesystem::file_size(file), size);
    }
    // With the last rebuild left alone, the file must load again and without a single log line.
    LogCapture log;
    ASSERT_TRUE(nav->Build(input, settings));
    EXPECT_TRUE(nav->buildStats().lastFromCache);
    EXPECT_TRUE(log.lines.empty());
}

// A keyed input is found in the cache by its key alone: its triangles are made only on a miss.
TEST_F(NavCacheTest, KeyedInputMakesItsTrianglesOnlyWhenTheCacheMisses) {
    int made = 0;
    auto keyed = [&](uint64_t key) {
        NavMeshKeyedInput k;
        k.geometryKey = key;
        k.links = input.links;
        // Runs later, inside Build, when `keyed` has already returned. It may touch `made`, which
        // lives in the test, but must not use `key`, which is gone by then. The links are set
        // outside it, so they are known even when no triangles are made.
        k.addGeometry = [&](NavMeshBuildInput& in) {
            ++made;
            const NavMeshBuildInput course = Course();
            in.vertices = course.vertices;
            in.indices = course.indices;
        };
        return k;
    };
    // The plain build gives the path and polygon count to compare with. It leaves `made` at 0, and
    // its file must not answer for key 7, whose first use has to build.
    ASSERT_TRUE(nav->Build(input, settings));
    const NavMeshPath built = PathAcross();
    const int polys = nav->data()->polyCount();
    struct Case {
        const char* what;
        uint64_t key;
        int made;  // triangle sets made so far
        bool fromCache;
    };
    const Case cases[] = {
        {"first use of a key builds", 7, 1, false},
        {"the same key loads", 7, 1, true},
        {"another key builds", 8, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(nav->Build(keyed(c.key), settings));
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(nav->buildStats().lastFromCache, c.fromCache);
        EXPECT_EQ(nav->data()->polyCount(), polys);
        ExpectSamePath(built, PathAcross());
    }
    // Without a cache the triangles are always made.
    settings.cacheDir.clear();
    // Key 7 has a file from the table above, yet with no folder set it is not looked up and the
    // count goes from 2 to 3.
    ASSERT_TRUE(nav->Build(keyed(7), settings));
    EXPECT_EQ(made, 3);
}

TEST_F(NavCacheTest, UnwritableCacheFolderStillBuilds) {
    // An ordinary file takes the place where the folder would have to be, so nothing can be stored
    // under that path. The mesh is still built; the failed cache shows up as a log line.
    settings.cacheDir = (dir.path / "file-in-the-way").string();
    std::ofstream(settings.cacheDir) << "x";
    LogCapture log;
    EXPECT_TRUE(nav->Build(input, settings));
    EXPECT_TRUE(log.Contains("navigation cache:"));
}

TEST_F(NavWorld, AsyncBuildInstallsTheMeshWhenDone) {
    // The agent exists before there is any mesh, so it has to find its place once the build is
    // installed.
    NavMeshAgent* agent = GameObject::Create("Bot")->AddComponent<NavMeshAgent>();
    agent->transform()->SetPosition({2, 0, 2});
    nav->BuildAsync(Course(), FineSettings());
    EXPECT_TRUE(nav->building());
    float last = 0;
    // The limit on the passes makes a build that never ends fail at the ASSERT below instead of
    // hanging the test run.
    for (int i = 0; i < 600 && nav->building(); ++i) {
        float p = nav->progress();
        EXPECT_GE(p, last);
        EXPECT_LE(p, 1.f);
        last = p;
        // Holds because the finished mesh is put in place by a frame: until RunFrame does so,
        // building() stays true and no mesh is visible.
        EXPECT_FALSE(nav->hasMesh());
        rt.RunFrame();
        if (nav->building()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(nav->building());
    EXPECT_EQ(nav->progress(), 1.f);
    ASSERT_TRUE(nav->hasMesh());
    // One more frame gives the agent the chance to attach, whichever of the two was updated first
    // in the frame that installed the mesh.
    rt.RunFrame();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({58, 2, 18}));
}

TEST_F(NavWorld, ClearingDuringAnAsyncBuildCancelsIt) {
    nav->BuildAsync(Course(), FineSettings());
    nav->Clear();
    EXPECT_FALSE(nav->building());
    // A finished build is installed during a frame, so frames are run to show that the cancelled
    // one doesn't turn up late.
    rt.RunFrames(3);
    EXPECT_FALSE(nav->hasMesh());
}

TEST_F(NavWorld, MeshIsDroppedWhenItsSceneUnloads) {
    // The mesh is built while scene 0 loads, which ties it to that scene. Scene 1 builds nothing,
    // so a mesh seen after the second load could only be the old one.
    rt.RegisterScene(0,
                     {"Field", [this](Scene&) { nav->Build(Course(), FineSettings()); }, nullptr});
    rt.RegisterScene(1, {"Empty", [](Scene&) {}, nullptr});
    rt.LoadSceneImmediate(0);
    EXPECT_TRUE(nav->hasMesh());
    rt.LoadSceneImmediate(1);
    EXPECT_FALSE(nav->hasMesh());
}
