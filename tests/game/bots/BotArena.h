#pragma once
// A flat walled arena with the real bot template, the real player, the match controller
// (its own bot spawner off, so tests release bots themselves), a minimap and the kill feed.
// The controller gives one released bot its Update1 per physics step, as in a match.
#include <string>
#include <vector>

#include "content/match/WeaponTable.h"
#include "content/scenes/BotArenaScene.h"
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
    BotArenaObjects arena_;

    explicit BotArena(const BotArenaOptions& o = BotArenaOptions()) {
        Scenes::InstallServices(rt);
        PrefsSystem::Install(rt, dir.str());
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetString("NAME", o.playerName);
        BotArenaObjects arena = BuildBotArena(o.size, &names);
        gc = arena.gc;
        player = arena.player;
        group = arena.group;
        templates = arena.templates;
        botTemplate = arena.botTemplate;
        weapons = arena.weapons;
        map = arena.map;
        arena_ = arena;
        player->transform()->SetPosition(o.player);
        playerHealth = player->GetComponentInChildren<PlayerHealthManager>();

        RebuildNavMesh();
        rt.RunFrame();  // the player and the controller start
        player->transform()->SetPosition(o.player);
    }

    // Builds the navigation mesh from the scene as it is now (boxes and links added since).
    bool RebuildNavMesh() { return BuildArenaNavMesh(0.3f); }

    GameObject* Box(Vector3 centre, Vector3 size, const std::string& name = "Box") {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetPosition(centre);
        b->AddComponent<BoxCollider>()->SetSize(size);
        return b;
    }
    // A bot released at pos, as the match releases one: named, under the bot group, in the
    // enemy list, switched on (its setup runs at the next frame).
    AIController* Release(const std::string& name, Vector3 pos) {
        return ReleaseArenaBot(arena_, name, pos);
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
