// The safe zone on the match scene: its frame update while the wall shrinks (the wall's
// new scale reaches the physics world), and one damage tick over ten bots outside it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "MatchBenchScene.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/zone/Zone.h"

namespace {
// The match at 62 s: the first shrink under way and ten bots on the map.
struct ShrinkingMatch {
    std::string profile = TempProfile();
    Runtime rt;
    Zone* zone = nullptr;
    GameController* gc = nullptr;
    ShrinkingMatch() {
        LoadMatchScene(rt, profile);
        zone = FindObjectOfType<Zone>();
        gc = GameObject::Find("GameController")->GetComponent<GameController>();
        rt.RunSeconds(62);
    }
    ~ShrinkingMatch() { std::filesystem::remove_all(profile); }
};
}  // namespace

static void BM_ZoneFrameUpdateWhileShrinking(benchmark::State& state) {
    ShrinkingMatch m;
    for (auto _ : state) {
        m.zone->Dia -= 1e-4f;  // as each frame of a shrink does
        m.zone->Update();
        Physics::SyncTransforms();
    }
}
BENCHMARK(BM_ZoneFrameUpdateWhileShrinking)->Unit(benchmark::kMicrosecond);

static void BM_ZoneTickTenBotsOutside(benchmark::State& state) {
    ShrinkingMatch m;
    // A small circle far from the bots: every bot is outside and takes the tick.
    m.zone->Dia = 20;
    m.zone->Update();
    for (auto& bot : m.gc->enemy)
        if (bot) bot->HEALTH = 1e9f;
    state.counters["bots"] = (double)m.gc->enemy.size();
    for (auto _ : state) m.zone->CheckEnemys();
}
BENCHMARK(BM_ZoneTickTenBotsOutside)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
