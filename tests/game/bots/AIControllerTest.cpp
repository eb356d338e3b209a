// The bot's setup, its scheduled update and the wake-up test at 400 m.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/AIController.h"
#include "game/match/MapController.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/SlopeController.h"

namespace {
// Holds one world for one case: a player, a minimap, one weapon and a Runtime. rt is the first
// member, so it is built before the constructor body creates objects. Bot() adds the bot
// afterwards, so a test can move the player before the first frame.
struct BotScene {
    Runtime rt;
    GameObject* player;
    GameObject* weapon;
    MapController* map;
    // With muzzelSet false the weapon still gets its "muzzle" child, but muzzel stays unset, so
    // the bot's setup has to find the child by itself.
    BotScene(float bulletDamage = 25.9f, bool muzzelSet = true) {
        player = GameObject::Create("Player");
        player->AddComponent<PlayerHealthManager>();
        map = GameObject::Create("MiniMap")->AddComponent<MapController>();
        map->MainGroup = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("MainGroup")->transform());
        // The uneven scale matters to the dot's size test: a dot of local scale (4, 4, 2) in this
        // group comes out as 4 * 0.5 = 2 on x and y and 2 * 1 = 2 on z.
        map->MainGroup->SetLocalScale({0.5f, 0.5f, 1});
        map->EnemyDot = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("EnemyDot", map->MainGroup.get())->transform());
        map->EnemyDot->gameObject()->SetActive(false);

        weapon = GameObject::Create("Rifle");
        auto* w = weapon->AddComponent<InteractiveWeapon>();
        w->bulletDamage = bulletDamage;
        w->mag = 30;
        w->ShootTime = 0.4f;
        GameObject* muzzle = GameObject::Create("muzzle", weapon->transform());
        if (muzzelSet) w->muzzel = muzzle->transform();
        weapon->SetActive(false);
    }
    // Adds AIController last, once the animator, the agent and the slope child exist, and fills
    // Weapons before returning. The setup runs in the next RunFrame, so a caller has to run a
    // frame before checking fields that the setup fills.
    AIController* Bot(Vector3 pos) {
        GameObject* b = GameObject::Create("Bot");
        b->transform()->SetPosition(pos);
        b->AddComponent<Animator>();
        b->AddComponent<NavMeshAgent>()->SetEnabled(false);  // the template keeps its agent off
        GameObject* slope = GameObject::Create("Slope", b->transform());
        slope->AddComponent<SlopeController>();
        AIController* ai = b->AddComponent<AIController>();
        ai->Weapons = {weapon};
        return ai;
    }
};
}  // namespace

TEST(AIControllerTest, SetupTakesTheWeaponAndStartsAsleep) {
    struct Case {
        float damage;
        // Half the damage with the fraction dropped: 25.9 gives 12 and 9.9 gives 4, where rounding
        // would give 13 and 5. A damage of 1 therefore ends up as 0.
        int demage;
    } cases[] = {{25.9f, 12}, {9.9f, 4}, {1.0f, 0}};
    for (const Case& c : cases) {
        BotScene s(c.damage, false);
        AIController* ai = s.Bot({0, 0, 0});
        s.rt.RunFrame();
        EXPECT_EQ(ai->Demage, c.demage) << c.damage;
        EXPECT_TRUE(ai->hasWeapon());
        EXPECT_EQ(ai->Mag, 30.f);
        EXPECT_EQ(ai->MagSize, 30.f);
        EXPECT_FLOAT_EQ(ai->miniShootTime, 0.4f);
        EXPECT_FLOAT_EQ(ai->MaxShootTime, 0.9f);
        // No muzzel set: the weapon's child "muzzle".
        ASSERT_TRUE(ai->muzzle);
        EXPECT_EQ(ai->muzzle->gameObject()->name, "muzzle");
        EXPECT_FALSE(ai->anim->enabled());
        EXPECT_FALSE(ai->slop->enabled());
        EXPECT_FALSE(ai->Ai->updateRotation);
        EXPECT_FALSE(ai->Ai->autoTraverseOffMeshLink);
        // Accuracy and pitch are checked by range, not by exact value, so the test does not depend
        // on which value the setup picks.
        EXPECT_GE(ai->shootAccuricy, 0.01f);
        EXPECT_LE(ai->shootAccuricy, 0.7f);
        EXPECT_GE(ai->pitch, 0.9f);
        EXPECT_LE(ai->pitch, 1.6f);
        EXPECT_TRUE(ai->ownDot);
    }
}

TEST(AIControllerTest, WakesWithinFourHundredMetres) {
    struct Case {
        float distance;
        // The limit is inclusive: exactly 400 wakes the bot and 400.01 does not.
        bool wakes;
    } cases[] = {{400.f, true}, {400.01f, false}, {10.f, true}};
    for (const Case& c : cases) {
        BotScene s;
        AIController* ai = s.Bot({0, 0, 0});
        s.player->transform()->SetPosition({c.distance, 0, 0});
        s.rt.RunFrame();
        ai->Update1();  // the first scheduled update only finds the player
        EXPECT_TRUE(ai->tar);
        EXPECT_TRUE(ai->playerG);
        EXPECT_FALSE(ai->Detected);
        // The player is known from the first call, so this one can measure the distance. Waking
        // switches on the animator, the agent and the slope controller together, and a bot out of
        // range leaves all three off.
        ai->Update1();
        EXPECT_EQ(ai->Detected, c.wakes) << c.distance;
        EXPECT_EQ(ai->EnableEnemy, c.wakes) << c.distance;
        EXPECT_EQ(ai->anim->enabled(), c.wakes);
        EXPECT_EQ(ai->Ai->enabled(), c.wakes);
        EXPECT_EQ(ai->slop->enabled(), c.wakes);
    }
}

// Detected is worked out again by each update, while EnableEnemy stays set. Moving the player from
// 100 to 900 clears the first and leaves the second and the animator on.
TEST(AIControllerTest, StaysAwakeOnceWokenButDetectedFollowsTheDistance) {
    BotScene s;
    AIController* ai = s.Bot({0, 0, 0});
    s.player->transform()->SetPosition({100, 0, 0});
    s.rt.RunFrame();
    ai->Update1();
    ai->Update1();
    ASSERT_TRUE(ai->EnableEnemy);
    s.player->transform()->SetPosition({900, 0, 0});
    ai->Update1();
    EXPECT_FALSE(ai->Detected);
    EXPECT_TRUE(ai->EnableEnemy);
    EXPECT_TRUE(ai->anim->enabled());
}

TEST(AIControllerTest, DotFollowsTheBotAndKeepsItsSizeAtAnyZoom) {
    BotScene s;
    AIController* ai = s.Bot({120, 3, -40});
    s.rt.RunFrame();
    ai->Update1();
    ASSERT_TRUE(ai->ownDot);
    // The dot takes the bot's x and z as its x and y and drops the height: (120, 3, -40) becomes
    // (120, -40, 0).
    EXPECT_EQ(ai->ownDot->localPosition(), Vector3(120, -40, 0));
    EXPECT_EQ(ai->ownDot->localScale(), Vector3(4, 4, 2));
}

TEST(AIControllerTest, ADeadBotDoesNotWake) {
    BotScene s;
    AIController* ai = s.Bot({0, 0, 0});
    s.player->transform()->SetPosition({5, 0, 0});
    s.rt.RunFrame();
    ai->HEALTH = -1;
    // Two updates would be enough to wake a living bot at this distance, so only the negative
    // HEALTH can keep it asleep.
    ai->Update1();
    ai->Update1();
    EXPECT_FALSE(ai->EnableEnemy);
    ai->HEALTH = 0;  // exactly 0 is alive
    // One call is enough here because the player was already found during the calls made with
    // HEALTH below zero.
    ai->Update1();
    EXPECT_TRUE(ai->EnableEnemy);
}
