#pragma once
// The match scene as the benchmarks load it: a fresh profile folder, the shared navigation
// mesh cache, and the rank that brings forty bots.
#include <unistd.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"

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
