// The match scene headless: its contracts (names, paths, tags, templates) and a minute of
// play whose event log shows the pool and the releases, the same for the same seed.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/adManager.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/match/KillFEED.h"
#include "game/match/Killer.h"
#include "game/match/MapController.h"
#include "game/match/MatchEvents.h"
#include "game/match/RewerdMsg.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/WeaponUIManager.h"
#include "game/zone/Zone.h"
#include "tests/match/scene/MatchRun.h"
#include "support/SharedCache.h"
#include "support/TempDir.h"

namespace {

// Times and positions are compared with plain ==, without a tolerance, so a replay that drifts by
// the smallest step counts as a different event.
bool SameEvent(const MatchEvent& a, const MatchEvent& b) {
    return a.type == b.type && a.t == b.t && a.count == b.count && a.pos == b.pos &&
           a.name == b.name && a.victim == b.victim && a.weapon == b.weapon && a.paid == b.paid &&
           a.result == b.result;
}
}  // namespace

TEST(MatchSceneTest, ObjectsNamesPathsAndTagsTheGameLooksFor) {
    MatchRun m(1);
    m.rt->RunFrame();
    for (const char* name : {"Player", "GameController", "PlayerData", "Musics", "EnemysGroup",
                             "MapCenter", "playerSpawnPoints"})
        EXPECT_NE(GameObject::Find(name), nullptr) << name;
    EXPECT_EQ(GameObject::Find("Player")->tag, "Player");
    EXPECT_EQ(GameObject::Find("GameController")->tag, "GameController");
    EXPECT_EQ(GameObject::Find("Musics")->tag, "Music");
    EXPECT_NE(GameObject::FindWithTag("MainCamera"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("Ground"), nullptr);

    // The pointers are asserted step by step because the next lookup goes through the one before;
    // a missing link ends the test here instead of crashing it.
    GameObject* hud = GameObject::Find("CF2-FPP-Rig");
    ASSERT_NE(hud, nullptr);
    Transform* list = hud->transform()->Find("CF2-Canvas/PickUP-Items-List");
    ASSERT_NE(list, nullptr);
    Transform* sample = list->Find("Viewport/Content/ButtonSample");
    ASSERT_NE(sample, nullptr);
    // The sample row has to exist but stay switched off, as a pattern for rows and not a row of
    // the list itself.
    EXPECT_FALSE(sample->gameObject()->activeSelf());
    EXPECT_NE(sample->gameObject()->GetComponent<Button>(), nullptr);

    auto* gc = GameObject::Find("GameController")->GetComponent<GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_NE(gc->GetComponentInChildren<adManager>(), nullptr);
    EXPECT_NE(FindObjectOfType<Zone>(), nullptr);
    // These references are joined in one check, so a failure says that one is unset but not which;
    // split the expression to find it.
    EXPECT_TRUE(gc->EnemyCounter && gc->coin && gc->level && gc->Kill && gc->levelUPGUI &&
                gc->levelFinished && gc->levelLose && gc->RMSG && gc->EnemySample &&
                gc->playerSpawnPoints && gc->Center && gc->WeaponUI);
    EXPECT_FALSE(gc->levelFinished->activeSelf());
    EXPECT_FALSE(gc->levelLose->activeSelf());
    // Compares pointers: the controller must hold the very component that sits on the Player
    // object, not another of the same type.
    EXPECT_EQ(gc->player.get(), GameObject::Find("Player")->GetComponent<PlayerHealthManager>());
    EXPECT_EQ(gc->array.size(), 91u);

    Killer* killer = FindObjectOfType<Killer>();
    ASSERT_NE(killer, nullptr);
    ASSERT_TRUE(killer->KillFeed);
    EXPECT_FALSE(killer->KillFeed->activeSelf());
    KillFEED* row = killer->KillFeed->GetComponent<KillFEED>();
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->GunSprite.size(), 8u);
    EXPECT_TRUE(row->ZoneICON);

    MapController* map = FindObjectOfType<MapController>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->MainGroup && map->center && map->Map && map->EnemyDot && map->RedCircle &&
                map->ZoneCircle);
    // The nesting is fixed as MainGroup, then its first child, then center, then Map. Putting
    // another object first under MainGroup breaks this even when the references stay set.
    EXPECT_EQ(map->center->parent(), map->MainGroup->gameObject()->transform()->GetChild(0));
    EXPECT_EQ(map->Map->parent(), map->center.get());
    EXPECT_GE(map->RedZones.size(), 5u);
    EXPECT_FALSE(map->EnemyDot->gameObject()->activeSelf());
}

TEST(MatchSceneTest, TheBotTemplateCarriesWhatTheBotCodeNeeds) {
    MatchRun m(1);
    // The template is inspected straight after loading, before a frame has run, so these values
    // come from building the scene and not from play.
    auto* gc = GameObject::Find("GameController")->GetComponent<GameController>();
    GameObject* bot = gc->EnemySample.get();
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->activeSelf());
    EXPECT_EQ(bot->tag, "Enemy");
    auto* ai = bot->GetComponent<AIController>();
    ASSERT_NE(ai, nullptr);
    EXPECT_FALSE(ai->Weapons.empty());
    EXPECT_FALSE(ai->OyeClip.empty());
    EXPECT_TRUE(ai->shootA && ai->WeaponHold);
    // The one reference here that must be empty: the template carries no target of its own.
    EXPECT_FALSE(ai->tar);
    EXPECT_NE(bot->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(bot->GetComponent<Collider>(), nullptr);
    EXPECT_NE(bot->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_NE(bot->GetComponent<AudioSource>(), nullptr);
    auto* cm = bot->GetComponent<ClothManager>();
    ASSERT_NE(cm, nullptr);
    EXPECT_TRUE(cm->RandomCloth);
    // The argument asks for inactive objects too, which matters because the template was just
    // checked to be inactive.
    auto* anim = bot->GetComponentInChildren<Animator>(true);
    ASSERT_NE(anim, nullptr);
    // Parameters are looked up by the hash of their name, so a renamed one would simply not be
    // found; the failure message prints the readable name.
    for (const char* p : {"Speed", "V", "H", "Weapon", "Aim", "Crouch", "Reload", "look",
                          "ChangeWeapon", "Jump", "die", "Grounded"})
        EXPECT_TRUE(anim->HasParameter(StringToHash(p))) << p;
    EXPECT_NE(anim->GetBoneTransform(HumanBodyBones::Head), nullptr);
}

// Plays the same minute twice with seed 42. Both runs must meet the expected counts and times, and
// the second must also repeat the first run's log event by event.
TEST(MatchSceneTest, AMinuteOfPlayPoolsAndReleasesTheSameWayForTheSameSeed) {
    std::vector<MatchEvent> first;
    for (int run = 0; run < 2; ++run) {
        // Built anew inside the loop, so the second run starts with its own runtime, profile and
        // recorder; what the two share is the navigation cache.
        MatchRun m(42);
        m.RunUntil(60.f);
        auto pool = m.Of(MatchEventType::BotPool);
        // Asserted, not just expected, because pool[0] is read next. Exactly one pool event may
        // appear in the whole minute.
        ASSERT_EQ(pool.size(), 1u);
        EXPECT_EQ(pool[0].count, 20);
        EXPECT_NEAR(pool[0].t, 10.0, 0.05);
        auto releases = m.Of(MatchEventType::BotRelease);
        // Half of the pool of 20 is released within the minute, the first about one second after
        // the pool event at 10 s.
        EXPECT_EQ(releases.size(), 10u);
        EXPECT_NEAR(releases.front().t, 11.0, 0.2);
        auto survivors = m.Of(MatchEventType::Survivors);
        ASSERT_FALSE(survivors.empty());
        // The last count is 21, one more than the 20 pooled, although just 10 releases are in the
        // log: the count covers the whole pool, not the released bots alone.
        EXPECT_EQ(survivors.back().count, 21);
        if (run == 0) {
            // A copy is needed: m.events refers into the recorder, which goes away with m at the
            // end of this pass.
            first = m.events;
        } else {
            // Equal lengths are asserted first, so that one index is valid in both logs and an
            // extra event at the end cannot go unnoticed.
            ASSERT_EQ(m.events.size(), first.size());
            for (size_t i = 0; i < first.size(); ++i)
                EXPECT_TRUE(SameEvent(m.events[i], first[i])) << "event " << i;
        }
    }
}
