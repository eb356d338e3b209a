#pragma once
// A flat walled arena with the real bot template, the real player, the match controller
// (its own bot spawner off, so tests release bots themselves), a minimap and the kill feed.
// The controller gives one released bot its Update1 per physics step, as in a match.
#include <string>
#include <vector>

#include "content/match/BotTemplate.h"
#include "content/match/PlayerCharacter.h"
#include "content/match/WeaponTable.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/match/MapController.h"
#include "game/match/MatchEvents.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PlayerHealthManager.h"
#include "support/MatchEventRecorder.h"
#include "support/TempDir.h"

struct BotArenaOptions {
    float size = 120;               // metres square, centred on the origin
    Vector3 player{0, 0, -50};      // where the player stands
    std::string playerName = "Hero";
};

struct BotArena {
    TempDir dir;
    Runtime rt;
    MatchEventRecorder recorder;
    std::vector<MatchEvent>& events = recorder.events;
    GameController* gc = nullptr;
    GameObject* player = nullptr;
    PlayerHealthManager* playerHealth = nullptr;
    GameObject* group = nullptr;
    GameObject* templates = nullptr;
    GameObject* botTemplate = nullptr;
    std::vector<GameObject*> weapons;
    MapController* map = nullptr;
    std::vector<std::string> names{"Alpha", "Bravo", "Charlie"};

    explicit BotArena(const BotArenaOptions& o = BotArenaOptions()) {
        Scenes::InstallServices(rt);
        PrefsSystem::Install(rt, dir.str());
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetString("NAME", o.playerName);

        Box({0, -0.5f, 0}, {o.size, 1, o.size}, "Ground");
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();

        templates = GameObject::Create("Templates");
        templates->SetActive(false);
        std::vector<GameObject*> longWeapons;
        for (const WeaponData& data : WeaponTable()) {
            weapons.push_back(BuildWeaponTemplate(data, templates->transform()));
            if (data.type == LONG) longWeapons.push_back(weapons.back());
        }
        botTemplate = BuildBotTemplate(longWeapons);
        botTemplate->transform()->SetParent(templates->transform());

        player = BuildPlayerCharacter();
        player->transform()->SetPosition(o.player);
        playerHealth = player->GetComponentInChildren<PlayerHealthManager>();

        map = GameObject::Create("MiniMap")->AddComponent<MapController>();
        map->MainGroup = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("MainGroup")->transform());
        map->EnemyDot = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("EnemyDot", map->MainGroup.get())->transform());
        map->EnemyDot->gameObject()->SetActive(false);

        group = GameObject::Create("EnemysGroup");
        GameObject* g = GameObject::Create("GameController");
        g->tag = "GameController";
        gc = g->AddComponent<GameController>();
        gc->EnemysGroup = group;
        gc->EnemySample = botTemplate;
        gc->SpawnEnemy = false;
        gc->displayNames = &names;

        RebuildNavMesh();
        rt.RunFrame();  // the player and the controller start
        player->transform()->SetPosition(o.player);
    }

    // Builds the navigation mesh from the scene as it is now (boxes and links added since).
    bool RebuildNavMesh() {
        NavMeshBuildSettings nav;
        nav.cellSize = 0.3f;
        nav.cellHeight = 0.1f;
        nav.agentRadius = 0.4f;
        nav.tileSize = 64;
        nav.threads = 4;
        return NavMeshSystem::Current()->BuildFromScene(rt.activeScene(), nav);
    }

    GameObject* Box(Vector3 centre, Vector3 size, const std::string& name = "Box") {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetPosition(centre);
        b->AddComponent<BoxCollider>()->SetSize(size);
        return b;
    }
    // A bot released at pos, as the match releases one: named, under the bot group, in the
    // enemy list, switched on (its setup runs at the next frame).
    AIController* Release(const std::string& name, Vector3 pos) {
        GameObject* b = Instantiate(botTemplate, pos, Quat::identity, group->transform());
        b->name = name;
        AIController* ai = b->GetComponent<AIController>();
        gc->enemy.push_back(ai);
        b->SetActive(true);
        return ai;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame();
    }
    void RunUntil(float seconds) {
        while (Time::time() + 1e-4f < seconds) rt.RunFrame();
    }
    void RunFor(float seconds) { RunUntil(Time::time() + seconds); }
    std::vector<MatchEvent> Of(MatchEventType t) const { return recorder.Of(t); }
};
