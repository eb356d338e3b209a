// A bot's damage from hits and from the zone, its death sequence (kill feed, coins, the match
// list, the survivors), the weapon it drops and the loot box it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/match/MatchHud.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/ik/AimIK.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Sprite.h"
#include "game/loot/LootBox.h"
#include "game/loot/PickableAmmo.h"
#include "game/loot/PickableItem.h"
#include "game/player/ClothManager.h"
#include "game/player/PickupListPaths.h"
#include "game/player/SlopeController.h"
#include "support/LogCapture.h"
#include "tests/game/bots/BotArena.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

// The bot arena with the match HUD: its kill feed and its pickup list.
struct DamageArena : BotArena {
    explicit DamageArena(const BotArenaOptions& o = BotArenaOptions()) : BotArena(o) {
        GameObject::Create("ScreenHUD", gc->transform());  // weapons look for it
        const std::vector<std::shared_ptr<Sprite>> guns(WeaponTable().size(),
                                                        std::make_shared<Sprite>());
        BuildMatchHud(guns, std::make_shared<Sprite>(), {}, nullptr);
        RunFrames(1);
    }
    // A released bot whose setup and first scheduled updates have run.
    AIController* Ready(const std::string& name, Vector3 pos) {
        AIController* bot = Release(name, pos);
        RunFrames(3);
        return bot;
    }
    // Moves the player out of every bot's wake distance, onto a patch of ground of its own.
    void SendPlayerFarAway() {
        const Vector3 far{0, 0, -900};
        Box(far + Vector3(0, -0.5f, 0), {10, 1, 10}, "FarGround");
        player->transform()->SetPosition(far);
    }
    bool InMatchList(const AIController* bot) const {
        return std::any_of(gc->enemy.begin(), gc->enemy.end(),
                           [bot](const Ref<AIController>& r) { return r.get() == bot; });
    }
    int Count(MatchEventType t) const { return (int)Of(t).size(); }
    int Coins() const { return gc->playerData ? gc->playerData->coin : 0; }
};

void Hit(AIController* bot, float damage, const std::string& by, int weapon = 0) {
    bot->TakeDamage(bot->transform()->position(), Vec3::forward, damage, by, weapon);
}

int DieMark(AIController* bot) {
    return bot->anim->GetInteger("die");
}

std::vector<LootPickup*> ItemsIn(const LootBox* box) {
    std::vector<LootPickup*> items;
    for (int i = 0; i < box->transform()->childCount(); ++i)
        if (LootPickup* item = box->transform()->GetChild(i)->GetComponent<LootPickup>())
            items.push_back(item);
    return items;
}

// The player's shot as the shooting behaviour delivers it: a ray through the bot's body; a hit
// on a collider whose rigid body carries a HealthManager damages it with the saved name.
bool PlayerShot(AIController* bot, float damage) {
    const Vector3 chest = bot->transform()->position() + Vector3(0, 1.2f, 0);
    const Vector3 from = chest + Vector3(0, 0, -5);
    RaycastHit hit;
    if (!Physics::Raycast(from, Vec3::forward, hit, 10.f)) return false;
    HealthManager* victim = hit.rigidbody ? hit.rigidbody->GetComponent<HealthManager>() : nullptr;
    if (victim != bot) return false;
    victim->TakeDamage(hit.point, Vec3::forward, damage, "Hero", 0);
    return true;
}
}  // namespace

TEST(AIControllerDamageTest, HitsLowerHealthRaiseTheShootingDistanceAndAlert) {
    struct Case {
        float damage, distance, shootDistance, health;
        bool dies;
    } cases[] = {
        {100, 0, 50, 0, false},   // exactly 0 is alive
        {10, 80, 80, 90, false},  // a hit from farther away raises the distance
        {10, 30, 50, 90, false},  // a nearer one keeps the default
        {100.5f, 5, 50, -0.5f, true},
    };
    DamageArena a;
    for (int i = 0; i < (int)std::size(cases); ++i) {
        const Case& c = cases[i];
        AIController* bot = a.Ready("Bot" + std::to_string(i), {-40.f + 20.f * (float)i, 0, 20});
        const Vector3 from = bot->transform()->position() + Vector3(c.distance, 0, 0);
        bot->TakeDamage(from, Vec3::left, c.damage, "Hero", 3);
        EXPECT_FLOAT_EQ(bot->HEALTH, c.health) << c.damage;
        EXPECT_FLOAT_EQ(bot->shootDistance, c.shootDistance) << c.distance;
        EXPECT_TRUE(bot->action);
        EXPECT_EQ(bot->KillerName, "Hero");
        EXPECT_EQ(bot->Killer_WEPAON_ID, 3);
        EXPECT_EQ(bot->target, from);  // the bot heads for where the shot came from
        EXPECT_EQ(DieMark(bot), c.dies ? 1 : 0) << c.damage;
        EXPECT_EQ(a.InMatchList(bot), !c.dies) << c.damage;
    }
    const std::vector<MatchEvent> damage = a.Of(MatchEventType::BotDamage);
    ASSERT_EQ(damage.size(), std::size(cases));
    EXPECT_EQ(damage[1].name, "Bot1");
    EXPECT_EQ(damage[1].attacker, "Hero");
    EXPECT_EQ(damage[1].weapon, 3);
    EXPECT_FLOAT_EQ(damage[1].amount, 10);
    EXPECT_FLOAT_EQ(damage[1].health, 90);
}

TEST(AIControllerDamageTest, TwoLethalHitsInOneFrameKillOnce) {
    DamageArena a;
    AIController* bot = a.Ready("Alpha", {0, 0, 0});
    Hit(bot, 150, "Bravo", 2);
    Hit(bot, 150, "Hero", 4);  // overwrites the attacker record, starts no second death
    EXPECT_EQ(a.Count(MatchEventType::BotDeath), 1);
    a.RunFor(2.f);
    EXPECT_EQ(a.Count(MatchEventType::Kill), 1);
    EXPECT_EQ(a.Count(MatchEventType::LootBox), 1);
    EXPECT_EQ((int)FindObjectsOfType<LootBox>().size(), 1);
    const std::vector<MatchEvent> kills = a.Of(MatchEventType::Kill);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].name, "Hero");
    EXPECT_EQ(kills[0].weapon, 4);
}

TEST(AIControllerDamageTest, ASleepingBotShotDeadWakesAndDies) {
    DamageArena a;
    a.SendPlayerFarAway();
    AIController* bot = a.Ready("Alpha", {0, 0, 0});
    a.RunFor(0.5f);
    ASSERT_FALSE(bot->EnableEnemy);
    ASSERT_FALSE(bot->Ai->enabled());
    Hit(bot, 150, "Hero");
    EXPECT_EQ(DieMark(bot), 1);
    EXPECT_TRUE(bot->Ai->enabled());
    EXPECT_TRUE(bot->anim->enabled());
    EXPECT_FALSE(a.InMatchList(bot));
    const std::vector<MatchEvent> wakes = a.Of(MatchEventType::BotWake);
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_EQ(wakes[0].by, "hit");
    Ref<AIController> gone = bot;
    a.RunFor(1.6f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(a.Count(MatchEventType::LootBox), 1);
}

TEST(AIControllerDamageTest, ABotShotInTheFrameOfItsReleaseLeavesTheMatch) {
    DamageArena a;
    AIController* bot = a.Release("Alpha", {0, 0, 0});
    Hit(bot, 150, "Hero");  // before its setup has run
    EXPECT_FALSE(a.InMatchList(bot));
    Ref<AIController> alive = bot;
    a.RunFor(1.6f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(a.Count(MatchEventType::Kill), 1);
    EXPECT_EQ(a.Count(MatchEventType::Coins), 1);
}

// The player's shot within 0.5 s of another bot's kill takes the credit; after the capsule has
// gone off it passes through the body. A bot named as the saved name pays the player too.
TEST(AIControllerDamageTest, TheKillerAtHalfASecondGetsTheFeedAndTheCoins) {
    struct Case {
        std::string firstKiller;
        float playerShotAfter;  // < 0: no shot
        bool shotLands;
        std::string feedKiller;
        int coins;
    } cases[] = {
        {"Bravo", 0.3f, true, "Hero", 15},
        {"Bravo", 0.6f, false, "Bravo", 0},
        {"Hero", -1, false, "Hero", 15},  // the bot Hero, named as the saved name
    };
    for (const Case& c : cases) {
        DamageArena a;
        AIController* bot = a.Ready("Alpha", {0, 0, 0});
        const int coinsBefore = a.Coins();
        Hit(bot, 150, c.firstKiller, 2);
        const float deathAt = Time::time();
        if (c.playerShotAfter >= 0) {
            a.RunUntil(deathAt + c.playerShotAfter);
            EXPECT_EQ(PlayerShot(bot, 10), c.shotLands) << c.playerShotAfter;
        }
        a.RunUntil(deathAt + 1.f);
        const std::vector<MatchEvent> kills = a.Of(MatchEventType::Kill);
        ASSERT_EQ(kills.size(), 1u) << c.playerShotAfter;
        EXPECT_EQ(kills[0].name, c.feedKiller) << c.playerShotAfter;
        EXPECT_EQ(kills[0].victim, "Alpha");
        EXPECT_EQ(a.Coins() - coinsBefore, c.coins) << c.playerShotAfter;
        const std::vector<MatchEvent> paid = a.Of(MatchEventType::Coins);
        EXPECT_EQ(paid.size(), c.coins ? 1u : 0u);
        if (!paid.empty()) {
            EXPECT_EQ(paid[0].paid, 15);
        }
    }
}

TEST(AIControllerDamageTest, DeathTimeline) {
    DamageArena a;
    AIController* bot = a.Ready("Alpha", {0, 0, 0});
    a.RunFrames(10);
    const int survivors = a.gc->EnemysGroup->transform()->childCount() + 1;
    Ref<AIController> alive = bot;
    Ref<GameObject> dot = bot->ownDot ? bot->ownDot->gameObject() : nullptr;
    ASSERT_TRUE(dot);
    bot->bullets = 42;
    Hit(bot, 150, "Hero", 0);
    const double deathAt = Time::timeAsDouble();

    // At once: out of the match list, no aim, a kinematic body, the weapon dropped as a pickup.
    EXPECT_FALSE(a.InMatchList(bot));
    EXPECT_FALSE(bot->AimIk->enabled());
    EXPECT_TRUE(bot->rig->isKinematic);
    ASSERT_TRUE(bot->wepaon);
    Ref<InteractiveWeapon> weapon = bot->wepaon;
    EXPECT_EQ(weapon->transform()->parent(), nullptr);
    EXPECT_TRUE(weapon->enabled());
    EXPECT_EQ(weapon->totalBullets, 42);
    const std::vector<MatchEvent> deaths = a.Of(MatchEventType::BotDeath);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].name, "Alpha");
    EXPECT_EQ(deaths[0].cause, "hit");
    EXPECT_EQ(deaths[0].attacker, "Hero");
    EXPECT_EQ(deaths[0].weapon, 0);
    EXPECT_EQ(deaths[0].dropped, weapon->WeaponID);
    EXPECT_EQ(deaths[0].bullets, 42);

    // Just before 0.5 s: nothing reported yet, the body still takes hits.
    a.RunUntil((float)deathAt + 0.5f - 2 * kFrame);
    EXPECT_EQ(a.Count(MatchEventType::Kill), 0);
    EXPECT_TRUE(bot->GetComponent<CapsuleCollider>()->enabled());
    a.RunUntil((float)deathAt + 0.5f + kFrame);
    const std::vector<MatchEvent> kills = a.Of(MatchEventType::Kill);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_NEAR(kills[0].t - deathAt, 0.5, 1.5 * kFrame);
    EXPECT_EQ(a.Count(MatchEventType::Coins), 1);
    EXPECT_FALSE(bot->GetComponent<CapsuleCollider>()->enabled());

    a.RunUntil((float)deathAt + 1.5f + kFrame);
    const std::vector<MatchEvent> boxes = a.Of(MatchEventType::LootBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].t - deathAt, 1.5, 1.5 * kFrame);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(dot);
    LootBox* box = FindObjectOfType<LootBox>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->grounded);
    EXPECT_NEAR(box->transform()->position().y, 0.f, 0.01f);
    EXPECT_EQ(ItemsIn(box).size(), boxes[0].items.size());
    for (LootPickup* item : ItemsIn(box)) {
        EXPECT_EQ(item->transform()->localPosition(), Vector3(0));
        Renderer* first = item->GetComponentInChildren<Renderer>();
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->enabled()) << item->gameObject()->name;
    }

    // The survivor count drops within five frames.
    a.RunFrames(5);
    const std::vector<MatchEvent> counts = a.Of(MatchEventType::Survivors);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back().count, survivors - 1);

    // The player 50 m away: the items rest switched off. Beside the box they list themselves
    // and stay inside it.
    a.RunFor(LootBox::kCheckInterval + kFrame);
    for (LootPickup* item : ItemsIn(box)) EXPECT_FALSE(item->gameObject()->activeSelf());
    a.player->transform()->SetPosition(box->transform()->position() + Vector3(1.5f, 0, 0));
    a.RunFor(LootBox::kCheckInterval + 3 * kFrame);
    for (LootPickup* item : ItemsIn(box)) {
        EXPECT_TRUE(item->show) << item->gameObject()->name;
        EXPECT_EQ(item->transform()->localPosition(), Vector3(0)) << item->gameObject()->name;
    }
    EXPECT_TRUE(weapon->grounded);
}

TEST(AIControllerDamageTest, LootFollowsTheOutfitAndTheAmmunition) {
    struct Case {
        int helmet, bag;
        float bullets;
        const char* helmetItem;  // nullptr: none
        const char* bagItem;
        bool ammo;
        int droppedReserve;
        bool armed = true;
    } cases[] = {
        {0, 0, 5, "Helmet (0)", "Bag (0)", true, 5},
        {1, 1, 0, "Helmet (1)", "Bag (1)", false, 0},
        {2, 2, -1, "Helmet (2)", nullptr, false, 0},  // the best bag stays with the bot
        {3, -1, 5, nullptr, nullptr, true, 5},
        {0, 1, 5, "Helmet (0)", "Bag (1)", false, 0, false},  // no weapon: no ammunition
    };
    DamageArena a;
    std::vector<AIController*> bots;
    for (int i = 0; i < (int)std::size(cases); ++i) {
        AIController* bot = a.Release("Bot" + std::to_string(i), {-40.f + 20.f * (float)i, 0, 10});
        if (!cases[i].armed) bot->Weapons.clear();
        bots.push_back(bot);
    }
    a.RunFrames(3);
    for (size_t i = 0; i < bots.size(); ++i) {
        ClothManager* outfit = bots[i]->GetComponentInChildren<ClothManager>();
        outfit->HELMET = cases[i].helmet;
        outfit->Bag = cases[i].bag;
        bots[i]->bullets = cases[i].bullets;
        ASSERT_EQ((bool)bots[i]->wepaon, cases[i].armed);
        const BulletType kind = cases[i].armed ? bots[i]->wepaon->bulletType : Ammo_9;
        Hit(bots[i], 200, "Hero");
        const MatchEvent death = a.Of(MatchEventType::BotDeath).back();
        EXPECT_EQ(death.bullets, cases[i].droppedReserve);
        if (cases[i].armed) {
            EXPECT_EQ(bots[i]->wepaon->totalBullets, cases[i].droppedReserve);
        } else {
            EXPECT_EQ(death.dropped, -1);
        }
        a.RunFor(1.6f);
        const MatchEvent box = a.Of(MatchEventType::LootBox).back();
        ASSERT_EQ(box.name, "Bot" + std::to_string(i));
        std::vector<std::string> want;
        if (cases[i].helmetItem) want.push_back(cases[i].helmetItem);
        if (cases[i].bagItem) want.push_back(cases[i].bagItem);
        if (cases[i].ammo) want.push_back("Ammo (" + std::to_string((int)kind) + ")");
        EXPECT_EQ(box.items, want) << "case " << i;
    }
}

TEST(AIControllerDamageTest, WithoutABoxTemplateTheBotStillGoes) {
    DamageArena a;
    AIController* bot = a.Ready("Alpha", {0, 0, 0});
    bot->DropBox = nullptr;
    Ref<AIController> alive = bot;
    LogCapture log;
    Hit(bot, 150, "Hero");
    a.RunFor(1.6f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(a.Count(MatchEventType::LootBox), 0);
    EXPECT_TRUE(log.Contains("Alpha has no loot box template"));
}

TEST(AIControllerDamageTest, LootTemplatesCarryTheirOwnContents) {
    DamageArena a;
    AIController* bot = a.Ready("Alpha", {0, 0, 0});
    struct Case {
        PickableAmmo* pack;
        BulletType kind;
        int bullets;
    } cases[] = {{bot->am9.get(), Ammo_9, 30},
                 {bot->am45.get(), Ammo_45, 50},
                 {bot->am556.get(), Ammo_556, 50},
                 {bot->am762.get(), Ammo_762, 30},
                 {bot->an12G.get(), Ammo_12Guage, 10}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.pack);
        EXPECT_EQ(c.pack->bulletType, c.kind);
        EXPECT_EQ(c.pack->Ammo, c.bullets) << (int)c.kind;
        EXPECT_FALSE(c.pack->gameObject()->activeInHierarchy());
    }
    PickableItem* helmets[] = {bot->helmet1.get(), bot->helmet2.get(), bot->helmet3.get()};
    for (int id = 0; id < 3; ++id) {
        ASSERT_TRUE(helmets[id]);
        EXPECT_EQ(helmets[id]->itemT, Helmet);
        EXPECT_EQ(helmets[id]->ItemID, id);
        EXPECT_EQ(helmets[id]->itemHealth, 50 + 25 * id);
    }
    PickableItem* bags[] = {bot->bag1.get(), bot->bag2.get(), bot->bag3.get()};
    for (int level = 0; level < 3; ++level) {
        ASSERT_TRUE(bags[level]);
        EXPECT_EQ(bags[level]->itemT, Bag);
        EXPECT_EQ(bags[level]->ItemID, level);
    }
    ASSERT_TRUE(bot->DropBox);
    EXPECT_FALSE(bot->DropBox->activeSelf());  // copies are switched on once placed
    EXPECT_FALSE(bot->DropBox->activeInHierarchy());
}

TEST(AIControllerDamageTest, AZoneDeathLeavesTheWeaponOnTheGroundAndNoPickup) {
    DamageArena a;
    AIController* bot = a.Ready("Alpha", {0, 0, 0});
    Ref<InteractiveWeapon> weapon = bot->wepaon;
    ASSERT_TRUE(weapon);
    bot->ZoneDamage(150, {0, 0, 0}, 40);
    EXPECT_EQ(DieMark(bot), 2);
    EXPECT_EQ(bot->KillerName, "ZONE");
    EXPECT_EQ(bot->Killer_WEPAON_ID, 100);
    EXPECT_FALSE(weapon->enabled());
    const std::vector<MatchEvent> deaths = a.Of(MatchEventType::BotDeath);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].cause, "zone");
    EXPECT_EQ(deaths[0].dropped, -1);

    // Held until the body stops colliding, then dropped to fall on its own.
    EXPECT_TRUE(weapon->transform()->IsChildOf(bot->transform()));
    a.RunFor(0.5f + kFrame);
    EXPECT_EQ(weapon->transform()->parent(), nullptr);
    ASSERT_TRUE(weapon->GetComponent<Rigidbody>());
    a.RunFor(2.5f);
    const std::vector<MatchEvent> kills = a.Of(MatchEventType::Kill);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].name, "ZONE");
    EXPECT_EQ(kills[0].weapon, 100);
    EXPECT_EQ(a.Count(MatchEventType::Coins), 0);
    ASSERT_TRUE(weapon);
    EXPECT_FALSE(weapon->GetComponent<SphereCollider>());  // never listed for pickup
    const Vector3 p = weapon->transform()->position();
    EXPECT_GT(p.y, -0.05f);
    EXPECT_LT(p.y, 0.5f);
    EXPECT_LT(glm::length(weapon->GetComponent<Rigidbody>()->velocity()), 0.1f);
}

// The zone sends a bot marked inside to a walkable point near its centre; a bot already on its
// way is left alone until it is within 10 m of its destination; a failed search changes nothing.
TEST(AIControllerDamageTest, ZoneTicksSendTheBotBackInside) {
    struct Case {
        Vector3 centre;
        float diameter;
        bool found;
    } cases[] = {
        {{20, 0, 20}, 20, true},
        {{-20, 0, 20}, -5, true},   // the last stage: still searched within 1 m
        {{0, 0, 5000}, 10, false},  // no mesh there
    };
    for (const Case& c : cases) {
        DamageArena a;
        a.SendPlayerFarAway();
        AIController* bot = a.Ready("Alpha", {0, 0, 0});
        a.RunFor(0.5f);
        ASSERT_FALSE(bot->EnableEnemy);
        const Vector3 before = bot->target;
        bot->ZoneDamage(5, c.centre, c.diameter);
        // Marked inside, found outside: awake however far the player is.
        EXPECT_TRUE(bot->EnableEnemy);
        EXPECT_TRUE(bot->Ai->enabled());
        EXPECT_TRUE(bot->slop->enabled());
        const std::vector<MatchEvent> wakes = a.Of(MatchEventType::BotWake);
        ASSERT_EQ(wakes.size(), 1u);
        EXPECT_EQ(wakes[0].by, "zone");
        EXPECT_FLOAT_EQ(bot->HEALTH, 95);
        EXPECT_EQ(bot->inZone, !c.found) << c.diameter;
        if (!c.found) {
            EXPECT_EQ(bot->target, before);
            continue;
        }
        const float reach = std::max(c.diameter, 2.f);  // a point within R of a point within R
        EXPECT_LE(Vec3::Distance(bot->target * Vector3(1, 0, 1), c.centre), reach + 0.01f);
        EXPECT_EQ(bot->Ai->destination(), bot->target);

        // On its way and far from its destination: the next tick keeps it.
        bot->transform()->SetPosition({40, 0, -40});
        bot->Ai->Warp({40, 0, -40});
        bot->Ai->SetDestination(bot->target);
        const Vector3 onItsWay = bot->target;
        bot->ZoneDamage(5, {-40, 0, 40}, 10);
        EXPECT_EQ(bot->target, onItsWay);
        EXPECT_FALSE(a.Of(MatchEventType::BotWake).size() > 1);
    }
}
