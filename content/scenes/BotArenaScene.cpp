/*
 * Sets up a small match scene in code and hands its pieces back in one struct. The arena comes
 * first, then the navigation mesh made from what the active scene holds, and then bots are
 * released one at a time. The struct links the steps, because releasing a bot copies its template,
 * parents the copy to its group and adds it to its controller's list.
 */
#include "content/scenes/BotArenaScene.h"

#include "content/match/BotTemplate.h"
#include "content/match/PlayerCharacter.h"
#include "content/match/WeaponTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/match/MapController.h"
#include "game/persistence/SavePlayerData.h"

BotArenaObjects BuildBotArena(float size, const std::vector<std::string>* displayNames) {
    BotArenaObjects a;
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 m high and centred at -0.5, so its top lies at y = 0; a size of 40 spans -20 to
    // 20 on x and z.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({size, 1, size});
    GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();

    a.templates = GameObject::Create("Templates");
    // Switched off before anything is put under it, so the templates are inactive through their
    // parent.
    a.templates->SetActive(false);
    std::vector<GameObject*> longWeapons;
    for (const WeaponData& data : WeaponTable()) {
        a.weapons.push_back(BuildWeaponTemplate(data, a.templates->transform()));
        // Only LONG weapons are offered to the bot template, while a.weapons keeps every type.
        if (data.type == LONG) longWeapons.push_back(a.weapons.back());
    }
    a.botTemplate = BuildBotTemplate(longWeapons);
    a.botTemplate->transform()->SetParent(a.templates->transform());

    a.player = BuildPlayerCharacter();

    a.map = GameObject::Create("MiniMap")->AddComponent<MapController>();
    a.map->MainGroup = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>("MainGroup")->transform());
    a.map->EnemyDot = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>("EnemyDot", a.map->MainGroup.get())->transform());
    a.map->EnemyDot->gameObject()->SetActive(false);

    a.group = GameObject::Create("EnemysGroup");
    GameObject* g = GameObject::Create("GameController");
    g->tag = "GameController";
    a.gc = g->AddComponent<GameController>();
    a.gc->EnemysGroup = a.group;
    a.gc->EnemySample = a.botTemplate;
    a.gc->SpawnEnemy = false;
    a.gc->displayNames = displayNames;
    return a;
}

bool BuildArenaNavMesh(float cellSize) {
    // Reads the active scene, so the ground must exist before this is called. A NavMeshSystem must
    // be current as well.
    NavMeshBuildSettings nav;
    nav.cellSize = cellSize;
    nav.cellHeight = 0.1f;
    nav.agentRadius = 0.4f;
    nav.tileSize = 64;
    nav.threads = 4;
    return NavMeshSystem::Current()->BuildFromScene(Runtime::current().activeScene(), nav);
}

AIController* ReleaseArenaBot(const BotArenaObjects& arena, const std::string& name, Vector3 pos) {
    GameObject* b = Instantiate(arena.botTemplate, pos, Quat::identity, arena.group->transform());
    b->name = name;
    AIController* ai = b->GetComponent<AIController>();
    // The arena is const but the controller it points to is not: its list grows by one with each
    // release.
    arena.gc->enemy.push_back(ai);
    // Comes last, so the bot already has its name and its place in the enemy list when it is
    // switched on.
    b->SetActive(true);
    return ai;
}
