/*
 * Builds a small world in which the zone runs without a match and lets a test step it through
 * simulated time. The constructor sets up physics, ground, player, minimap and controller first,
 * then hands the player and the two overlays to BuildZoneWall, which makes the zone. A test then
 * places the player, runs frames up to a given second and reads the zone's fields or the recorded
 * events. The stage list feeds both the wall and the minimap circles, so the two agree.
 */
#pragma once
// The safe zone's wall on flat ground, a minimap with stage circles, the player and the match
// controller; the zone's events are captured.
#include <string>
#include <vector>

#include "content/match/ZoneWall.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/GameController.h"
#include "game/match/MapController.h"
#include "game/match/MatchEvents.h"
#include "game/player/PlayerHealthManager.h"
#include "game/zone/Zone.h"
#include "support/MatchEventRecorder.h"

struct ZoneFixture {
    // Declared first, so it exists before the recorder and the objects, and is destroyed last.
    Runtime rt;
    MatchEventRecorder recorder;
    std::vector<MatchEvent>& events = recorder.events;
    GameObject* player = nullptr;
    PlayerHealthManager* health = nullptr;
    MapController* map = nullptr;
    GameController* gc = nullptr;
    GameObject* wall = nullptr;
    Zone* zone = nullptr;
    GameObject* screen = nullptr;
    GameObject* warning = nullptr;

    // stages[0] is where the wall starts; the others become the minimap's circles.
    explicit ZoneFixture(std::vector<ZoneStage> stages = DefaultStages(), uint64_t seed = 1,
                         double fps = 60, bool ground = true)
        : rt(Options(seed, fps)) {
        PhysicsSystem::Install(rt);
        if (ground) {
            GameObject* g = GameObject::Create("Ground");
            // The box is 1 high and centred at -0.5, which puts its top at y = 0, where
            // PlacePlayer sets the player.
            g->transform()->SetPosition({0, -0.5f, 0});
            g->AddComponent<BoxCollider>()->SetSize({3000, 1, 3000});
        }
        player = GameObject::Create("Player");
        health = player->AddComponent<PlayerHealthManager>();

        map = GameObject::Create("MiniMap")->AddComponent<MapController>();
        // Circle k - 1 comes from stage k: "RedZone (0)" is stages[1]. A list of one stage gives
        // no circles.
        for (size_t k = 1; k < stages.size(); ++k) {
            auto* c = static_cast<RectTransform*>(
                GameObject::CreateWith<RectTransform>("RedZone (" + std::to_string(k - 1) + ")")
                    ->transform());
            c->sizeDelta = {stages[k].width, stages[k].width};
            c->SetLocalPosition({stages[k].center.x, stages[k].center.y, 0});
            map->RedZones.push_back(c);
        }
        map->RedCircle = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("RedCircle")->transform());
        map->ZoneCircle = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("ZoneCircle")->transform());
        map->time = GameObject::CreateWith<RectTransform>("Time")->AddComponent<Text>();

        GameObject* g = GameObject::Create("GameController");
        gc = g->AddComponent<GameController>();
        gc->SpawnEnemy = false;
        gc->SetEnabled(false);  // no match flow: the tests drive the zone alone

        screen = GameObject::Create("ZoneScreen");
        // Both overlays start hidden, so finding one active later means the zone showed it.
        screen->SetActive(false);
        warning = GameObject::Create("ZoneWarningMsg");
        warning->SetActive(false);
        wall = BuildZoneWall(stages, player->transform(), screen, warning);
        zone = wall->GetComponent<Zone>();
    }

    static RuntimeOptions Options(uint64_t seed, double fps) {
        RuntimeOptions o;
        o.seed = seed;
        o.clock = std::make_unique<SimulatedClock>(fps);
        return o;
    }
    static std::vector<ZoneStage> DefaultStages() {
        return {{1500, {0, 0}}, {820, {0, 0}}, {500, {0, 0}}, {300, {0, 0}},
                {170, {0, 0}}, {90, {0, 0}}};
    }
    // Stops at the first frame that reaches the given time, and runs none if it has passed. The
    // small tolerance keeps rounding from adding a frame. Game time must be advancing: at time
    // scale 0 the loop would not end.
    void RunUntil(double seconds) {
        while (Time::timeAsDouble() + 1e-6 < seconds) rt.RunFrame();
    }
    void RunFor(double seconds) { RunUntil(Time::timeAsDouble() + seconds); }
    void RunFrames(int n) { rt.RunFrames(n); }
    std::vector<MatchEvent> Of(MatchEventType t) const { return recorder.Of(t); }
    void PlacePlayer(float distanceFromCentre) {
        // The centre is read at the time of the call, and the offset is along x alone, so it
        // equals the distance from the centre.
        const Vector3 c = wall->transform()->position();
        player->transform()->SetPosition({c.x + distanceFromCentre, 0, c.z});
    }
};
