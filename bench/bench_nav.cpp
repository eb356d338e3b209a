// Navigation costs on a synthetic 1 km map (a 513 x 513 rolling heightfield and 500 boxes):
// queries through our layer next to the raw Detour calls they make, the tiled build on two
// threads, the cached load, agent steps and the mesh's memory.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourPathCorridor.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSceneGeometry.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshDetour.h"
#include "engine/nav/detail/NavMeshQueries.h"

namespace {
constexpr int kRes = 513;
constexpr float kSize = 1000.f;
constexpr int kBoxes = 500;

// Closed-form terrain height, never more than 4.5 m from zero. Placement code calls it instead of
// reading the mesh, so between grid points its value can differ slightly from the flat triangles.
float Ground(float x, float z) {
    return 3.f * std::sin(x * 0.013f) * std::cos(z * 0.011f) +
           1.5f * std::sin(x * 0.041f + z * 0.027f);
}

// Terrain vertices go in first, row by row, and the boxes after them. World's search for box tops
// depends on that order.
NavMeshBuildInput MakeMap() {
    NavMeshBuildInput in;
    // 513 points a side make 512 cells, so the spacing is 1000 / 512, about 1.95 m.
    const float d = kSize / (kRes - 1);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x) in.vertices.emplace_back(x * d, Ground(x * d, z * d), z * d);
    for (int z = 0; z + 1 < kRes; ++z)
        for (int x = 0; x + 1 < kRes; ++x) {
            uint32_t a = (uint32_t)(z * kRes + x), b = a + 1, c = a + kRes, e = c + 1;
            // Both triangles wind so that their normals point up. In the first cell they are 0,
            // 513, 1 and 1, 513, 514; the reverse order would turn the ground face down, and
            // Recast would not count it as walkable.
            in.indices.insert(in.indices.end(), {a, c, b, b, c, e});
        }
    RandomSource rnd(7);
    for (int i = 0; i < kBoxes; ++i) {
        float x = rnd.Range(20.f, kSize - 20.f), z = rnd.Range(20.f, kSize - 20.f);
        Vector3 size(rnd.Range(2.f, 12.f), rnd.Range(2.5f, 6.f), rnd.Range(2.f, 12.f));
        // The box is sunk 0.5 m at its centre so that sloping ground leaves less of a gap beneath
        // it. With ground at 1 and a height of 4, the centre is at 2.5 and the box spans 0.5 to
        // 4.5.
        NavMeshSceneGeometry::AppendBox(Matrix4x4(1.f), {x, Ground(x, z) + size.y * 0.5f - 0.5f, z},
                                        size, in);
    }
    return in;
}

NavMeshBuildSettings MapSettings() {
    NavMeshBuildSettings s;  // 0.4 m cells, 128-cell tiles
    s.threads = 2;
    return s;
}

// One run with the map's mesh built, shared by the query benchmarks.
struct World {
    // Members initialise in declaration order: the runtime must exist before the navigation system
    // is installed in it, and the input before the constructor builds from it.
    Runtime rt;
    NavMeshSystem* nav = NavMeshSystem::Install(rt);
    NavMeshBuildInput input = MakeMap();
    std::vector<std::pair<Vector3, Vector3>> reachable;    // 20-300 m apart, same island
    std::vector<std::pair<Vector3, Vector3>> unreachable;  // ground to a box top
    std::vector<Vector3> samples;
    World() {
        nav->Build(input, MapSettings());
        NavMeshQueries& q = *nav->queries();
        RandomSource rnd(11);
        Vector3 p;
        // Snaps v to the mesh and tells whether it landed on the same island as the middle of the
        // map. The inner query overwrites p, so p is scratch only and callers must not read a
        // result from it.
        auto onGround = [&](Vector3 v, Vector3& out) {
            dtPolyRef r = q.FindNearest(v, {2, 4, 2}, q.Filter(-1), out);
            return r && nav->data()->detour().IslandOf(r) ==
                            nav->data()->detour().IslandOf(q.FindNearest(
                                {500, Ground(500, 500), 500}, {5, 8, 5}, q.Filter(-1), p));
        };
        // Draws and rejects until there are exactly 64 pairs; the agent benchmarks index this list
        // modulo 64.
        while (reachable.size() < 64) {
            Vector3 a(rnd.Range(50.f, 950.f), 0, rnd.Range(50.f, 950.f));
            float ang = rnd.Range(0.f, 6.28f), len = rnd.Range(20.f, 300.f);
            Vector3 b = a + Vector3(std::cos(ang), 0, std::sin(ang)) * len;
            a.y = Ground(a.x, a.z);
            b.y = Ground(b.x, b.z);
            Vector3 ga, gb;
            // The far end can leave the map: from x = 900, a 200 m leg along x ends at 1100. The
            // cheap bounds test comes first and spares the mesh queries.
            if (b.x > 10 && b.x < 990 && b.z > 10 && b.z < 990 && onGround(a, ga) &&
                onGround(b, gb))
                reachable.emplace_back(ga, gb);
        }
        // Box tops are islands of their own: unreachable from the ground.
        for (size_t i = 0; i < input.vertices.size() && unreachable.size() < 64; ++i) {
            // Skips the 263169 terrain vertices, then takes one vertex of each box's eight. The
            // step of -0.9 in x and z leads inward only if number 6 is the top corner at high x
            // and z, so this is tied to AppendBox's vertex order.
            if (i < (size_t)kRes * kRes || (i - kRes * kRes) % 8 != 6) continue;
            Vector3 top = input.vertices[i] + Vector3(-0.9f, 0, -0.9f);
            Vector3 t;
            // The 0.5 m vertical reach keeps the query from snapping to the ground below, since
            // tops stand at least 2 m above it at the box centre. Start points come from
            // reachable, which must be filled first.
            if (q.FindNearest(top, {1, 0.5f, 1}, q.Filter(-1), t) && !onGround(t, p))
                unreachable.emplace_back(reachable[unreachable.size() % reachable.size()].first, t);
        }
        for (int i = 0; i < 256; ++i) {
            float x = rnd.Range(5.f, 995.f), z = rnd.Range(5.f, 995.f);
            samples.emplace_back(x, Ground(x, z) + rnd.Range(0.f, 1.5f), z);
        }
    }
};

// Built on the first call. Benchmarks call it ahead of their timed loop, so the map's build is not
// in their figures.
World& TheWorld() {
    static World* w = new World();  // outlives the benchmarks; never torn down
    return *w;
}

void BM_SamplePosition_Ours(benchmark::State& state) {
    World& w = TheWorld();
    size_t i = 0;
    NavMeshHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::SamplePosition(w.samples[i++ % w.samples.size()], hit,
                                                         5.f, NavMesh::AllAreas));
    }
}
BENCHMARK(BM_SamplePosition_Ours);

void BM_SamplePosition_RawDetour(benchmark::State& state) {
    World& w = TheWorld();
    dtNavMeshQuery& q = w.nav->queries()->raw();
    dtQueryFilter filter;
    // Half extents, matching the 5 m distance given to SamplePosition above.
    const float ext[3] = {5, 5, 5};
    size_t i = 0;
    for (auto _ : state) {
        const Vector3& p = w.samples[i++ % w.samples.size()];
        dtPolyRef ref;
        float pt[3];
        q.findNearestPoly(&p.x, ext, &filter, &ref, pt);
        benchmark::DoNotOptimize(ref);
        benchmark::DoNotOptimize(pt);
    }
}
BENCHMARK(BM_SamplePosition_RawDetour);

// The raw calls CalculatePath makes: two nearest polygons, the search and the corners.
void RawPath(dtNavMeshQuery& q, const dtQueryFilter& filter, const Vector3& a, const Vector3& b) {
    const float ext[3] = {2, 4, 2};
    dtPolyRef s, e, polys[256];
    float sp[3], ep[3], straight[256 * 3];
    int n = 0, ns = 0;
    q.findNearestPoly(&a.x, ext, &filter, &s, sp);
    q.findNearestPoly(&b.x, ext, &filter, &e, ep);
    q.findPath(s, e, sp, ep, &filter, polys, &n, 256);
    // When the goal is out of reach, findPath ends at the polygon it found nearest to it. The end
    // point is moved onto that polygon so that the corners lead to a place the path really
    // reaches.
    if (n && polys[n - 1] != e) q.closestPointOnPoly(polys[n - 1], ep, ep, nullptr);
    q.findStraightPath(sp, ep, polys, n, straight, nullptr, nullptr, &ns, 256);
    benchmark::DoNotOptimize(straight);
}

// Paths between the pairs of one list (reachable, or to box tops out of reach).
using Pairs = std::vector<std::pair<Vector3, Vector3>> World::*;

// The list is chosen through a member pointer, so registering the benchmark at start-up does not
// build the world.
void BM_Path_Ours(benchmark::State& state, Pairs which) {
    World& w = TheWorld();
    const auto& pairs = w.*which;
    NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(NavMesh::CalculatePath(a, b, NavMesh::AllAreas, path));
    }
    // Describes only the last path computed: 1 if partial, 0 if not.
    state.counters["partial"] = path.status == NavMeshPathStatus::PathPartial;
}

void BM_Path_RawDetour(benchmark::State& state, Pairs which) {
    World& w = TheWorld();
    const auto& pairs = w.*which;
    dtQueryFilter filter;
    size_t i = 0;
    for (auto _ : state) {
        auto& [a, b] = pairs[i++ % pairs.size()];
        RawPath(w.nav->queries()->raw(), filter, a, b);
    }
}
BENCHMARK_CAPTURE(BM_Path_Ours, reachable, &World::reachable);
BENCHMARK_CAPTURE(BM_Path_RawDetour, reachable, &World::reachable);
BENCHMARK_CAPTURE(BM_Path_Ours, unreachable, &World::unreachable);
BENCHMARK_CAPTURE(BM_Path_RawDetour, unreachable, &World::unreachable);

// Ten agents walking 20-300 m legs: one frame of agent steps.
void BM_AgentStep10(benchmark::State& state) {
    World& w = TheWorld();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        GameObject* g = GameObject::Create("Bot");
        g->transform()->SetPosition(w.reachable[i].first);
        agents.push_back(g->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(w.reachable[i].second);
    }
    int frame = 0;
    for (auto _ : state) {
        // Steps the navigation system directly, leaving the rest of a frame out of the time.
        w.nav->AfterUpdate(1.f / 60.f);
        // Every 600 steps, ten simulated seconds, each agent gets a new goal: at frame 600 agent 0
        // heads for the end of pair 1. All pairs share one island, so any goal can be reached from
        // any start.
        if (++frame % 600 == 0)
            for (int i = 0; i < 10; ++i)
                agents[i]->SetDestination(w.reachable[(i + frame / 600) % 64].second);
    }
    // The world outlives this function, which the library may call several times; agents left
    // enabled would add to later measurements.
    for (NavMeshAgent* a : agents) a->SetEnabled(false);
}
BENCHMARK(BM_AgentStep10);

// The raw Detour work of the same ten agents: corners and a corridor move each.
void BM_CorridorStep10_RawDetour(benchmark::State& state) {
    World& w = TheWorld();
    dtNavMeshQuery& q = w.nav->queries()->raw();
    dtQueryFilter filter;
    const float ext[3] = {2, 4, 2};
    std::vector<std::unique_ptr<dtPathCorridor>> corridors;
    // Plans from the corridor's present position, or from the pair's start when the corridor is
    // still empty, so it must already be in the list and initialised.
    auto plan = [&](int i, int leg) {
        auto& [a, ignored] = w.reachable[i];
        const Vector3& b = w.reachable[(i + leg) % 64].second;
        dtPolyRef s, e, polys[256];
        float sp[3], ep[3];
        int n = 0;
        const float* from = corridors[i]->getPathCount() ? corridors[i]->getPos() : &a.x;
        q.findNearestPoly(from, ext, &filter, &s, sp);
        q.findNearestPoly(&b.x, ext, &filter, &e, ep);
        q.findPath(s, e, sp, ep, &filter, polys, &n, 256);
        // reset sets the position and setCorridor only the target and polygons, so reset comes
        // first. If no path was found, the corridor simply stays where it is.
        corridors[i]->reset(s, sp);
        if (n) corridors[i]->setCorridor(ep, polys, n);
    };
    for (int i = 0; i < 10; ++i) {
        corridors.push_back(std::make_unique<dtPathCorridor>());
        corridors.back()->init(256);
        plan(i, 0);
    }
    int frame = 0;
    for (auto _ : state) {
        for (auto& c : corridors) {
            float verts[12];
            unsigned char flags[4];
            dtPolyRef refs[4];
            int n = c->findCorners(verts, flags, refs, 4, &q, &filter);
            // No corners remain once the target is reached; the corridor then waits for its next
            // leg.
            if (n == 0) continue;
            const float* p = c->getPos();
            float dx = verts[0] - p[0], dz = verts[2] - p[2], d = std::sqrt(dx * dx + dz * dz);
            // The fraction of the way to the corner covered at 3.5 m/s in one frame, about 0.058
            // m. At 2 m it is 0.029; at 0.03 m it is 1, which stops on the corner. The lower bound
            // avoids dividing by zero.
            float step = std::min(d, 3.5f / 60.f) / std::max(d, 1e-4f);
            float np[3] = {p[0] + dx * step, verts[1], p[2] + dz * step};
            c->movePosition(np, &q, &filter);
        }
        if (++frame % 600 == 0)
            for (int i = 0; i < 10; ++i) plan(i, frame / 600);
    }
}
BENCHMARK(BM_CorridorStep10_RawDetour);

void BM_BuildTiled2Threads(benchmark::State& state) {
    World& w = TheWorld();
    NavMeshBuildSettings s = MapSettings();
    size_t bytes = 0;
    int tiles = 0;
    for (auto _ : state) {
        NavMeshBuilder b(w.input, s);
        DtNavMeshPtr mesh = b.Run();
        // Wrapping the mesh, and freeing it at the end of the pass, are timed along with the
        // build.
        NavMeshData data(std::make_unique<NavMeshData::Detour>(std::move(mesh), b.areaCosts()), {});
        bytes = data.memoryBytes();
        tiles = data.tileCount();
    }
    state.counters["meshMiB"] = (double)bytes / (1024.0 * 1024.0);
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BuildTiled2Threads)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CachedLoad(benchmark::State& state) {
    World& w = TheWorld();
    // A writable array, because mkdtemp fills in the name in place.
    char tmpl[] = "/tmp/zonefall-bench-nav-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    NavMeshBuildSettings s = MapSettings();
    s.cacheDir = dir;
    // A runtime of its own, so these builds do not replace the shared world's mesh.
    Runtime rt;
    NavMeshSystem* nav = NavMeshSystem::Install(rt);
    nav->Build(w.input, s);  // writes the file
    for (auto _ : state) nav->Build(w.input, s);
    // Should read 1; a 0 means the last pass was a full build and the time is not that of a cached
    // load.
    state.counters["fromCache"] = nav->buildStats().lastFromCache;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CachedLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
