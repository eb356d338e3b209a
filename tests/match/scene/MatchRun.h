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
#include "support/SharedCache.h"
#include "support/TempDir.h"

struct MatchRun {
    TempDir profile;
    std::unique_ptr<Runtime> rt;
    std::vector<MatchEvent> events;
    int sub = 0;
    explicit MatchRun(uint64_t seed) {
        RuntimeOptions o;
        o.seed = seed;
        rt = std::make_unique<Runtime>(std::move(o));
        PrefsSystem::Install(*rt, profile.str());
        Scenes::SetCacheDir(*rt, SharedTestCache());
        Scenes::RegisterAll(*rt);
        sub = MatchEvents::Subscribe([this](const MatchEvent& e) { events.push_back(e); });
        rt->LoadSceneImmediate(Scenes::Match);
    }
    ~MatchRun() { MatchEvents::Unsubscribe(sub); }
    void RunUntil(float seconds) {
        while (Time::time() + 1e-4f < seconds) rt->RunFrame();
    }
    std::vector<MatchEvent> Of(MatchEventType t) const {
        std::vector<MatchEvent> out;
        for (auto& e : events)
            if (e.type == t) out.push_back(e);
        return out;
    }
};
