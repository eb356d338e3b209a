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
        GameController* gc = GameObject::Find("GameController")->GetComponent<GameController>();
        rt.RunFrames(2);
        if (asleep) {
            // Keep the player out of every bot's 400 m so they never wake.
            GameObject* player = GameObject::Find("Player");
            player->GetComponent<Rigidbody>()->SetKinematic(true);
            player->transform()->SetPosition({0, 2000, 0});
        }
        while (gc->enemy.size() < 10 && Time::time() < 60.f) rt.RunFrame();
        rt.RunFrames(30);
        int awake = 0;
        for (auto& bot : gc->enemy) awake += bot && bot->EnableEnemy;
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
