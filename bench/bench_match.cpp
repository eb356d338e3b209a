// A headless match frame on the match scene: ten bots on the map asleep (the player far
// away) and thirty waiting in the pool.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "MatchBenchScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"

// Ten bots released (awake when the player is near them, asleep when not), thirty pooled.
static void MatchFrame(benchmark::State& state, bool asleep) {
    const std::string profile = TempProfile();
    {
        Runtime rt;
        LoadMatchScene(rt, profile);
        const int awake = SettleTenBots(rt, asleep);
        GameController* gc = GameObject::Find("GameController")->GetComponent<GameController>();
        state.counters["on_map"] = (double)gc->enemy.size();
        state.counters["awake"] = awake;
        state.counters["pooled"] = (double)gc->pendingBots().size();
        for (auto _ : state) rt.RunFrame();
    }
    std::filesystem::remove_all(profile);
}

static void BM_MatchFrameTenAsleepThirtyPooled(benchmark::State& state) {
    MatchFrame(state, true);
}
BENCHMARK(BM_MatchFrameTenAsleepThirtyPooled)->Unit(benchmark::kMicrosecond);
static void BM_MatchFrameTenAwakeThirtyPooled(benchmark::State& state) {
    MatchFrame(state, false);
}
BENCHMARK(BM_MatchFrameTenAwakeThirtyPooled)->Unit(benchmark::kMicrosecond);

static void BM_MatchSceneLoad(benchmark::State& state) {
    const std::string profile = TempProfile();
    for (auto _ : state) {
        Runtime rt;
        PrefsSystem::Install(rt, profile);
        Scenes::SetCacheDir(rt, "/tmp/zonefall-bench-navcache");
        Scenes::RegisterAll(rt);
        rt.LoadSceneImmediate(Scenes::Match);
    }
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_MatchSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
