// The ambient scene scripts: the volume follower's frame over 200 sources whose settings do
// not change, and what the item spawner adds to the match: its load (scene build and first
// frame, where the items are spawned) and a match frame with ten bots released.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "MatchBenchScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/persistence/SavePlayerData.h"
#include "game/world/SoundManager.h"
#include "game/world/WeaponItemSpawner.h"

static void BM_SoundManagerFrameTwoHundredUnchangedSources(benchmark::State& state) {
    const std::string profile = TempProfile();
    {
        Runtime rt;
        PrefsSystem::Install(rt, profile);
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetFloat("SFX", 0.7f);
        PlayerPrefs::SetFloat("MUSIC", 0.4f);
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        for (int i = 0; i < 200; ++i) {
            GameObject* g = GameObject::Create("Source");
            g->tag = i % 2 ? "Music" : "Sound";
            g->AddComponent<AudioSource>();
        }
        SoundManager* manager = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        rt.RunFrame();  // applies the saved volumes
        for (auto _ : state) manager->Update();
        state.counters["sources"] = (double)(manager->sound.size() + manager->music.size());
    }
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_SoundManagerFrameTwoHundredUnchangedSources);

namespace {
// Switches the spawner off before its Start, for the match as it was without it.
void SetSpawning(bool spawn) {
    if (WeaponItemSpawner* s = FindObjectOfType<WeaponItemSpawner>()) s->SpawnItem = spawn;
}
}  // namespace

static void MatchLoad(benchmark::State& state, bool spawn) {
    const std::string profile = TempProfile();
    for (auto _ : state) {
        Runtime rt;
        LoadMatchScene(rt, profile);
        SetSpawning(spawn);
        rt.RunFrame();
    }
    std::filesystem::remove_all(profile);
}
static void BM_MatchLoadAndFirstFrameWithSpawner(benchmark::State& state) {
    MatchLoad(state, true);
}
BENCHMARK(BM_MatchLoadAndFirstFrameWithSpawner)->Unit(benchmark::kMillisecond)->Iterations(5);
static void BM_MatchLoadAndFirstFrameWithoutSpawner(benchmark::State& state) {
    MatchLoad(state, false);
}
BENCHMARK(BM_MatchLoadAndFirstFrameWithoutSpawner)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ten bots released around the player where it landed, thirty pooled, as in bench_match.
// Without the items, the spawned list is removed after the first frame: the spawner's draws
// stay, so both runs play the same match and differ only by the items on the map.
static void MatchFrame(benchmark::State& state, bool keepItems) {
    const std::string profile = TempProfile();
    {
        Runtime rt;
        LoadMatchScene(rt, profile);
        rt.RunFrame();
        if (!keepItems)
            if (GameObject* list = GameObject::Find("WeaponList")) DestroyImmediate(list);
        GameController* gc = GameObject::Find("GameController")->GetComponent<GameController>();
        while (gc->enemy.size() < 10 && Time::time() < 60.f) rt.RunFrame();
        rt.RunFrames(30);
        GameObject* list = GameObject::Find("WeaponList");
        state.counters["items"] = list ? (double)list->transform()->childCount() : 0.0;
        int awake = 0;
        for (auto& bot : gc->enemy) awake += bot && bot->EnableEnemy;
        state.counters["awake"] = awake;
        for (auto _ : state) rt.RunFrame();
    }
    std::filesystem::remove_all(profile);
}
static void BM_MatchFrameWithSpawnedItems(benchmark::State& state) {
    MatchFrame(state, true);
}
BENCHMARK(BM_MatchFrameWithSpawnedItems)->Unit(benchmark::kMicrosecond);
static void BM_MatchFrameWithoutSpawnedItems(benchmark::State& state) {
    MatchFrame(state, false);
}
BENCHMARK(BM_MatchFrameWithoutSpawnedItems)->Unit(benchmark::kMicrosecond);
