/*
 * Sets up a match that has not yet run a frame, then lets tests step it by game time and inspect
 * what it published. The options feed the saved profile, the spawn points and the markers; the
 * constructor writes the profile first and creates the controller near the end, wiring its fields
 * directly. From then on control passes through the run helpers, and results come back through the
 * recorder or the controller's public fields.
 */
#pragma once
// A small match scene: flat ground, a player, the profile, spawn points, item markers,
// a bot group, an inactive bot template and the match controller. Fields are set the way
// the match scene sets them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/match/ItemPlacer.h"
#include "game/match/MatchEvents.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/PlayerHealthManager.h"
#include "support/MatchEventRecorder.h"
#include "support/TempDir.h"

struct MatchOptions {
    // GameControllerTest expects 20 bots for ranks 0 and 1, and 40 for ranks 2 and 5.
    int rank = 0;
    int coin = 0;
    bool spawnEnemy = true;
    std::vector<Vector3> markers{{30, 0, 30}};
    std::vector<Vector3> spawns{{5, 0, 5}, {-5, 0, -5}};
};

struct MatchFixture {
    // Members are built in this order and destroyed in reverse: the run starts after the directory
    // exists and ends before it goes. The recorder comes after the runtime because MatchEvents
    // refuses listeners without a run.
    TempDir dir;
    Runtime rt;
    MatchEventRecorder recorder;
    std::vector<MatchEvent>& events = recorder.events;
    GameController* gc = nullptr;
    PlayerHealthManager* player = nullptr;
    GameObject* group = nullptr;
    GameObject* spawnPoints = nullptr;
    std::vector<std::string> names;

    explicit MatchFixture(const MatchOptions& o = MatchOptions()) {
        // The store must be installed before the keys below are set, and they are set before the
        // profile component and the controller exist.
        PrefsSystem::Install(rt, dir.str());
        PhysicsSystem::Install(rt);
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetInt("Rank", o.rank);
        PlayerPrefs::SetInt("Coin", o.coin);
        PlayerPrefs::SetString("NAME", "Hero");

        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->transform()->SetPosition({0, -0.5f, 0});
        // The top is at y = 0, and 600 across reaches 300 each way, enough for the 200 radius that
        // GameControllerTest passes to RandomLocation.
        ground->AddComponent<BoxCollider>()->size = {600, 1, 600};

        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        player = p->AddComponent<PlayerHealthManager>();

        spawnPoints = GameObject::Create("playerSpawnPoints");
        for (size_t i = 0; i < o.spawns.size(); ++i) {
            GameObject* s = GameObject::Create("SpawnPoint (" + std::to_string(i) + ")",
                                               spawnPoints->transform());
            s->transform()->SetPosition(o.spawns[i]);
        }
        for (size_t i = 0; i < o.markers.size(); ++i) {
            // The number is the index in o.markers, so a test can find one marker by name and
            // destroy it.
            GameObject* m = GameObject::Create("ItemPlacer (" + std::to_string(i) + ")");
            m->transform()->SetPosition(o.markers[i]);
            m->AddComponent<ItemPlacer>();
        }
        group = GameObject::Create("EnemysGroup");
        GameObject* bot = GameObject::Create("EnemySample");
        bot->tag = "Enemy";
        bot->AddComponent<AIController>();
        // Inactive so that the template does not act as a bot itself; a test that instantiates it
        // by hand activates the copy.
        bot->SetActive(false);

        // With 40 bots named, 51 of the 91 names remain; after a refill and one draw, 90 remain.
        // GameControllerTest checks both numbers.
        for (int i = 0; i < 91; ++i) names.push_back("bot" + std::to_string(i));
        GameObject* g = GameObject::Create("GameController");
        g->tag = "GameController";
        gc = g->AddComponent<GameController>();
        // The fields are set after the component is added but before any frame runs.
        gc->EnemysGroup = group;
        gc->EnemySample = bot;
        gc->playerSpawnPoints = spawnPoints;
        gc->SpawnEnemy = o.spawnEnemy;
        gc->displayNames = &names;
        GameObject* centre = GameObject::Create("MapCenter");
        gc->Center = centre->transform();
    }

    // Runs frames until `seconds` of game time have passed since the start of the run.
    void RunUntil(float seconds) {
        while (Time::time() + 1e-4f < seconds) rt.RunFrame();
    }
    // Needs a time scale above 0, because the loop in RunUntil waits for game time to advance.
    void RunFor(float seconds) { RunUntil(Time::time() + seconds); }

    // Returns a copy, so ask again after running more frames.
    std::vector<MatchEvent> Of(MatchEventType t) const { return recorder.Of(t); }
    // A bot starts dying: it leaves the enemy list at once (its object stays for now).
    void StartDying(size_t i) { gc->enemy.erase(gc->enemy.begin() + (long)i); }
};
