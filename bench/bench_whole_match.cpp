// Whole headless matches as a player pays for them: the match scene loaded (navigation mesh
// cached), then played from landing to its end. Twenty bots with no input (the player stands
// where it lands until the zone or a bot ends it), and forty bots with the autopilot playing.
// Counters: game seconds played, game seconds per wall second, and the process's peak
// resident memory so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "MatchBenchScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/MatchEvents.h"
#include "game/tools/Autopilot.h"

namespace {
constexpr double kLimitSeconds = 3600;

double PeakResidentMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double)u.ru_maxrss / 1024.0;
}

// One match from the scene load to match_end; returns the game seconds it lasted.
double PlayMatch(uint64_t seed, int rank, bool autoplay) {
    const std::string profile = TempProfile();
    double seconds = 0;
    {
        RuntimeOptions o;
        o.seed = seed;
        Runtime rt(std::move(o));
        PrefsSystem::Install(rt, profile);
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetInt("Rank", rank);
        Scenes::SetCacheDir(rt, "/tmp/zonefall-bench-navcache");
        Scenes::RegisterAll(rt);
        bool ended = false;
        const int sub = MatchEvents::Subscribe([&ended](const MatchEvent& e) {
            if (e.type == MatchEventType::MatchEnd) ended = true;
        });
        rt.LoadSceneImmediate(Scenes::Match);
        if (autoplay) GameObject::Find("Player")->AddComponent<Autopilot>();
        while (!ended && Time::time() < kLimitSeconds) rt.RunFrame();
        seconds = Time::time();
        MatchEvents::Unsubscribe(sub);
    }
    std::filesystem::remove_all(profile);
    return seconds;
}

void WholeMatch(benchmark::State& state, int rank, bool autoplay) {
    PlayMatch(1, rank, autoplay);  // fills the navigation cache
    double played = 0, wall = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        played += PlayMatch(seed++, rank, autoplay);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_s"] = played / (double)state.iterations();
    state.counters["x_realtime"] = played / wall;
    state.counters["peak_rss_mib"] = PeakResidentMiB();
}
}  // namespace

static void BM_WholeMatchTwentyBotsNoInput(benchmark::State& state) {
    WholeMatch(state, 0, false);
}
BENCHMARK(BM_WholeMatchTwentyBotsNoInput)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_WholeMatchFortyBotsAutoplay(benchmark::State& state) {
    WholeMatch(state, 2, true);
}
BENCHMARK(BM_WholeMatchFortyBotsAutoplay)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
