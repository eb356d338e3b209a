// The match map: generating its data, creating its objects, building its navigation mesh
// cold (2 worker threads, as on the target machine, and every thread) and from the cache,
// and the memory the loaded map holds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "content/map/MapData.h"
#include "content/map/MapGeometry.h"
#include "content/map/MatchMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsSystem.h"

namespace {
// Resident set size in bytes.
double Rss() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return (double)resident * (double)sysconf(_SC_PAGESIZE);
}

std::string CacheDir() {
    const std::string dir =
        (std::filesystem::temp_directory_path() / "zonefall-bench-map").string();
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

// The whole map load as the match scene does it (objects, physics entry, cached mesh), and
// the memory the loaded map adds (map data and the mesh cache file written beforehand).
// Registered first, so that the resident set it sees is not yet grown by the others.
static void BM_MapLoadAndMemory(benchmark::State& state) {
    MatchMapData();
    const std::string cache = CacheDir();
    {
        Runtime warm;
        BuildMatchMap();
        BuildMatchMapNavMesh(warm.activeScene(), cache);
    }
    double rssDelta = 0, heapDelta = 0;
    for (auto _ : state) {
        const double rssBefore = Rss(), heapBefore = (double)mallinfo2().uordblks;
        Runtime rt;
        PhysicsSystem::Install(rt);
        BuildMatchMap();
        BuildMatchMapNavMesh(rt.activeScene(), cache);
        rt.RunFrame();
        // The heap in use is exact on every pass; the resident set only grows on the first.
        heapDelta = (double)mallinfo2().uordblks - heapBefore;
        rssDelta = std::max(rssDelta, Rss() - rssBefore);
        state.counters["objects"] = (double)rt.activeScene().objectCount();
    }
    state.counters["heapMiB"] = heapDelta / (1024.0 * 1024.0);
    state.counters["rssMiB"] = rssDelta / (1024.0 * 1024.0);
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_MapLoadAndMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_MapDataGeneration(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GenerateMatchMap());
}
BENCHMARK(BM_MapDataGeneration)->Unit(benchmark::kMillisecond);

static void BM_MapObjects(benchmark::State& state) {
    MatchMapData();  // generated once per run, as in the game
    for (auto _ : state) {
        Runtime rt;
        PhysicsSystem::Install(rt);
        benchmark::DoNotOptimize(BuildMatchMap());
        rt.RunFrame();  // colliders enter the physics world
    }
}
BENCHMARK(BM_MapObjects)->Unit(benchmark::kMillisecond);

// Cold navigation mesh build of the loaded map on state.range(0) threads (0: all).
static void BM_MapNavMeshCold(benchmark::State& state) {
    Runtime rt;
    PhysicsSystem::Install(rt);
    BuildMatchMap();
    NavMeshSystem* nav = NavMeshSystem::Install(rt);
    NavMeshBuildSettings settings;
    settings.threads = (int)state.range(0);
    for (auto _ : state) {
        if (!nav->Build(MapGeometry::NavInput(MatchMapData(), rt.activeScene()), settings))
            state.SkipWithError("no mesh");
    }
    state.counters["tiles"] = nav->data()->tileCount();
    state.counters["polys"] = nav->data()->polyCount();
    state.counters["meshMiB"] = (double)nav->data()->memoryBytes() / (1024.0 * 1024.0);
}
BENCHMARK(BM_MapNavMeshCold)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_MapNavMeshCached(benchmark::State& state) {
    Runtime rt;
    PhysicsSystem::Install(rt);
    BuildMatchMap();
    const std::string cache = CacheDir();
    BuildMatchMapNavMesh(rt.activeScene(), cache);  // fills the cache
    NavMeshSystem* nav = NavMeshSystem::Current();
    for (auto _ : state) {
        if (!BuildMatchMapNavMesh(rt.activeScene(), cache) || !nav->buildStats().lastFromCache)
            state.SkipWithError("not from the cache");
    }
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_MapNavMeshCached)->Unit(benchmark::kMillisecond);
