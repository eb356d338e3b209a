#pragma once
// The match scene as the benchmarks load it: a fresh profile folder, the shared navigation
// mesh cache, and the rank that brings forty bots.
#include <unistd.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"

// A new empty profile folder under /tmp (the caller removes it).
inline std::string TempProfile() {
    char tmpl[] = "/tmp/zonefall-bench-XXXXXX";
    return mkdtemp(tmpl);
}

// Registers the scenes in rt and loads the match with its preferences in `profile`.
inline void LoadMatchScene(Runtime& rt, const std::string& profile) {
    PrefsSystem::Install(rt, profile);
    PlayerPrefs::SetInt("InitValues", 1);
    PlayerPrefs::SetInt("Rank", 2);  // 40 bots
    Scenes::SetCacheDir(rt, "/tmp/zonefall-bench-navcache");
    Scenes::RegisterAll(rt);
    rt.LoadSceneImmediate(Scenes::Match);
}

// Runs the loaded match until ten bots are on the map, then 30 frames more; with `asleep` the
// player is kept out of every bot's 400 m so that none wakes. Returns how many are awake.
inline int SettleTenBots(Runtime& rt, bool asleep) {
    GameController* gc = GameObject::Find("GameController")->GetComponent<GameController>();
    rt.RunFrames(2);
    if (asleep) {
        GameObject* player = GameObject::Find("Player");
        player->GetComponent<Rigidbody>()->SetKinematic(true);
        player->transform()->SetPosition({0, 2000, 0});
    }
    while (gc->enemy.size() < 10 && Time::time() < 60.f) rt.RunFrame();
    rt.RunFrames(30);
    int awake = 0;
    for (auto& bot : gc->enemy) awake += bot && bot->EnableEnemy;
    return awake;
}
