/*
 * Drives a match from scene start to the decision that it is won or lost. Start loads the profile,
 * which sets the outfit, the rank text and the size of the bot force, and then starts the spawner.
 * The spawner creates the bots under EnemysGroup, holds them in pending_ and moves them one by one
 * into enemy, the list FixedUpdate takes turns on. Update recounts the group's children into
 * Alive, and a win needs that count at zero, SpawnFinished set and the player's health not below
 * zero.
 */
#include "game/match/GameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"
#include "game/bots/AIController.h"
#include "game/match/ItemPlacer.h"
#include "game/match/MatchEvents.h"
#include "game/match/RewerdMsg.h"
#include "game/match/SaturatingInt.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"
#include "game/player/PlayerHealthManager.h"
#include "game/zone/Zone.h"

Ref<WeaponUIManager> GameController::wepaonsUI;

namespace {
void CollectTree(Transform* t, std::vector<Ref<Transform>>& out) {
    // The root goes in first, then each child's subtree in order, so index 0 is the root itself
    // and a tree without children gives a single entry.
    out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) CollectTree(t->GetChild(i), out);
}

// Bots on the map before the next one may be released: at most ten together.
constexpr size_t kReleaseWhenAtMost = 9;
}  // namespace

void GameController::Awake() {
    wepaonsUI = WeaponUI;
}

void GameController::Start() {
    audio = GetComponentInChildren<AudioSource>();
    myAd = GetComponentInChildren<adManager>();
    if (GameObject* p = GameObject::Find("Player")) {
        player = p->GetComponentInChildren<PlayerHealthManager>();
        playerCloths = p->GetComponentInChildren<ClothManager>();
    }
    playerData = FindObjectOfType<SavePlayerData>();
    if (!playerData) {
        // Without the profile there is nothing to pay into; the scene is not a match.
        Debug::LogError(
            "GameController: the scene has no SavePlayerData; the match does not start");
        SetEnabled(false);
        // Leaving here also keeps the spawner from starting, which reads playerData->rank without
        // a check.
        return;
    }
    playerData->load();
    if (playerCloths) {
        // Slot n >= 1 wears item n-1; anything else matches no item.
        playerCloths->SetHead(SaturatingAdd(playerData->head, -1));
        playerCloths->SetJackets(SaturatingAdd(playerData->jacket, -1));
        playerCloths->SetPants(SaturatingAdd(playerData->pant, -1));
        playerCloths->SetShoes(SaturatingAdd(playerData->shoes, -1));
        playerCloths->SetHatsHelment(SaturatingAdd(playerData->hat, -1));
        playerCloths->SetMask(SaturatingAdd(playerData->maskON, -1));
    }
    SetLevelUPValue();
    // Saved ranks count from 0 and shown levels from 1, so rank 0 reads "1".
    if (level) level->text = std::to_string(SaturatingAdd(playerData->rank, 1));
    RefreshCoinText();
    fillName();
    if (SpawnEnemy) StartSequence(EnemySpawner());
}

void GameController::Update() {
    if (Time::frameCount() % 5 == 0) CheckEnemyStatus();
    CheckWinLose();
}

void GameController::FixedUpdate() {
    const int n = (int)enemy.size();
    if (n == 0) return;
    if (n == 1) {
        if (enemy[0]) enemy[0]->Update1();
        return;
    }
    // The list shrinks as bots die, so A may lie past its end: with A at 7 and four bots left, the
    // turn goes back to index 0. While ten bots are out, each gets Update1 once in ten steps.
    if (A >= n) A = 0;
    if (enemy[A]) enemy[A]->Update1();
    ++A;
}

void GameController::CheckEnemyStatus() {
    // Bots still waiting in pending_ are children of the group too, so they count as survivors
    // before their release.
    Alive = EnemysGroup ? EnemysGroup->transform()->childCount() : 0;
    const int shown = Alive + 1;
    if (EnemyCounter) EnemyCounter->text = std::to_string(shown);
    if (shown != shownSurvivors_) {
        shownSurvivors_ = shown;
        MatchEvents::Publish({.type = MatchEventType::Survivors, .count = shown});
    }
}

void GameController::CheckWinLose() {
    const bool healthy = player && player->Health >= 0.f;
    // The group is empty until the spawner creates the bots, so a zero count means a win only once
    // SpawnFinished is set. Clearing enemyAlive keeps later frames from starting win() again.
    if (SpawnFinished && enemyAlive && Alive == 0 && healthy) {
        enemyAlive = false;
        Debug::Log("No Enimy");
        StartSequence(win());
    }
    // Health of exactly 0 still counts as alive; only below 0 is the match lost.
    if (playerAlive && player && player->Health < 0.f) {
        playerAlive = false;
        StartSequence(lose());
    }
}

void GameController::ClickLobby() {
    SceneManager::LoadScene(1);
}

Vector3 GameController::RandomLocation(float radius) {
    const Vector3 u = Random::insideUnitSphere();
    const Vector3 c = Center ? Center->position() : Vector3(0);
    RaycastHit hit;
    if (Physics::Raycast(Vector3(c.x + u.x * radius, 100.f, c.z + u.z * radius), Vector3(0, -10, 0),
                         hit, 300.f))
        return hit.point;
    return Vector3(0);
}

void GameController::fillName() {
    if (!displayNames) {
        Debug::LogWarning("GameController: no display-name table; bots are named \"Bot n\"");
        return;
    }
    array.insert(array.end(), displayNames->begin(), displayNames->end());
}

std::string GameController::getRandomName() {
    // The pool holds more names than a match has bots; refill rather than fail if a
    // content change ever made it run dry.
    if (array.empty()) fillName();
    if (array.empty()) return "Bot " + std::to_string(Random::Range(0, 100000));
    const int i = Random::Range(0, (int)array.size());
    std::string name = std::move(array[i]);
    // Removing the drawn entry keeps it from being drawn again until the pool is refilled, and
    // drops the string emptied by the move.
    array.erase(array.begin() + i);
    return name;
}

Sequence GameController::EnemySpawner() {
    // Everything kept across a wait is held by Ref: a marker or the player may be destroyed
    // while the spawner waits.
    std::vector<Ref<ItemPlacer>> markers;
    for (ItemPlacer* m : FindObjectsOfType<ItemPlacer>()) markers.push_back(m);
    // Saved rank 2, shown as level 3, is where the force doubles to 40.
    const int count = playerData->rank >= 2 ? 40 : 20;
    Alive = count;
    MatchEvents::Publish({.type = MatchEventType::MatchStart, .count = count});

    spoint.clear();
    if (playerSpawnPoints) CollectTree(playerSpawnPoints->transform(), spoint);
    if (spoint.size() >= 2 && player) {
        // Index 0 is the parent of the points, so the draw starts at 1; a root with three
        // childless children gives 1, 2 or 3.
        const int k = Random::Range(1, (int)spoint.size());
        player->transform()->SetPosition(spoint[k]->position());
        MatchEvents::Publish({.type = MatchEventType::PlayerSpawn, .pos = spoint[k]->position()});
    } else {
        Debug::LogWarning("GameController: no player spawn points; the player stays where it is");
    }

    co_await Wait(10.f);

    pending_.clear();
    if (EnemySample && EnemysGroup) {
        for (int i = 0; i < count; ++i) {
            GameObject* bot = Instantiate(EnemySample.get(), Vector3(0), Quat::identity,
                                          EnemysGroup->transform());
            bot->name = getRandomName();
            pending_.push_back(bot->GetComponent<AIController>());
        }
    } else {
        Debug::LogError("GameController: no bot template or bot group; no bots are released");
    }
    MatchEvents::Publish({.type = MatchEventType::BotPool, .count = (int)pending_.size()});

    Ref<Transform> playerT = player ? player->transform() : nullptr;
    auto distanceToPlayer = [&](const Vector3& p) {
        return playerT ? Vec3::Distance(p, playerT->position()) : Mathf::Infinity;
    };

    while (true) {
        if (pending_.empty()) {
            SpawnFinished = true;
            co_return;
        }
        co_await Wait(1.f);
        // Markers may have been destroyed during the wait; the draw below dereferences its pick,
        // so only live ones may remain.
        std::erase_if(markers, [](const Ref<ItemPlacer>& m) { return !m; });
        Vector3 candidate =
            markers.empty()
                ? RandomLocation(200.f)
                : markers[Random::Range(0, (int)markers.size())]->transform()->position();
        float dist = distanceToPlayer(candidate);
        co_await WaitUntil([this] { return enemy.size() <= kReleaseWhenAtMost; });
        while (dist <= 12.f && candidate.y < 0.f) {
            candidate = RandomLocation(200.f);
            dist = distanceToPlayer(candidate);
            co_await Wait(0.1f);
        }
        Ref<AIController> bot = pending_.front();
        pending_.erase(pending_.begin());
        // A bot destroyed while it waited, or a template without an AIController, leaves an empty
        // entry that is dropped without a release.
        if (bot) {
            // Position and list entry come before activation, so code that runs when the bot wakes
            // finds both in place.
            bot->transform()->SetPosition(candidate);
            enemy.push_back(bot);
            bot->gameObject()->SetActive(true);
            MatchEvents::Publish({.type = MatchEventType::BotRelease,
                                  .pos = candidate,
                                  .name = bot->gameObject()->name});
        }
        CheckEnemyStatus();
        // This also runs after the last release: with ten bots out, SpawnFinished is set only
        // after one of them leaves the list.
        co_await WaitUntil([this] { return enemy.size() <= kReleaseWhenAtMost; });
    }
}
