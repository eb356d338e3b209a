/*
 * A test builds a MatchRun to get the match scene loaded with no frame run yet, steps it to a game
 * time, and reads what the recorder gathered.
 */
#pragma once
// The match scene loaded headless on a fresh profile with the shared navigation cache, and
// the match events it publishes.
#include <memory>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/MatchEvents.h"
#include "support/MatchEventRecorder.h"
#include "support/SharedCache.h"
#include "support/TempDir.h"

struct MatchRun {
    // Declared before the runtime so that it is destroyed after it: the profile directory outlives
    // the Runtime using it.
    TempDir profile;
    std::unique_ptr<Runtime> rt;
    MatchEventRecorder recorder;
    std::vector<MatchEvent>& events = recorder.events;
    explicit MatchRun(uint64_t seed) : rt(NewRuntime(seed)) {
        PrefsSystem::Install(*rt, profile.str());
        Scenes::SetCacheDir(*rt, SharedTestCache());
        Scenes::RegisterAll(*rt);
        rt->LoadSceneImmediate(Scenes::Match);
    }
    static std::unique_ptr<Runtime> NewRuntime(uint64_t seed) {
        RuntimeOptions o;
        o.seed = seed;
        return std::make_unique<Runtime>(std::move(o));
    }
    // The 0.0001 s margin keeps rounding in the clock from costing an extra frame: 59.99995 counts
    // as 60.
    void RunUntil(float seconds) {
        while (Time::time() + 1e-4f < seconds) rt->RunFrame();
    }
    std::vector<MatchEvent> Of(MatchEventType t) const { return recorder.Of(t); }
};
