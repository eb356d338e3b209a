// The zone and the bots: who counts as outside, what a tick takes, the ray down, and a pass
// over the bot list while a bot dies in it.
#include <gtest/gtest.h>

#include "game/bots/AIController.h"
#include "tests/game/zone/ZoneFixture.h"

namespace {
// A bare bot standing at distance d east of the zone's centre, in the controller's list.
AIController* BotAt(ZoneFixture& f, float d, float health = 100.f) {
    GameObject* g = GameObject::Create("Bot " + std::to_string(f.gc->enemy.size()));
    const Vector3 c = f.wall->transform()->position();
    g->transform()->SetPosition({c.x + d, 0, c.z});
    AIController* bot = g->AddComponent<AIController>();
    bot->HEALTH = health;
    f.gc->enemy.push_back(bot);
    return bot;
}
}  // namespace

TEST(ZoneBotsTest, ABotCountsAsOutsideFromSixMetresInsideTheEdge) {
    ZoneFixture f({{100, {0, 0}}, {50, {0, 0}}});
    f.rt.RunFrame();
    const float r = f.zone->Radius();
    AIController* edge = BotAt(f, r - 6.f);
    AIController* inside = BotAt(f, r - 6.01f);
    edge->inZone = inside->inZone = false;
    f.RunUntil(2.05);
    EXPECT_FLOAT_EQ(edge->HEALTH, 100.f - 3.6f) << "360 / 100 at r - 6";
    EXPECT_EQ(inside->HEALTH, 100.f);
    EXPECT_TRUE(inside->inZone);
    EXPECT_EQ(edge->KillerName, "ZONE");
    EXPECT_EQ(edge->Killer_WEPAON_ID, 100);
}

TEST(ZoneBotsTest, WithNoGroundBelowTheCentreBotsOutsideTakeNothing) {
    ZoneFixture f({{100, {0, 0}}, {50, {0, 0}}}, 1, 60, /*ground=*/false);
    f.rt.RunFrame();
    AIController* bot = BotAt(f, 80);
    f.RunUntil(6.05);
    EXPECT_EQ(bot->HEALTH, 100.f);
}

TEST(ZoneBotsTest, APassVisitsEachBotOnceWhenTheFirstDiesInIt) {
    ZoneFixture f({{100, {0, 0}}, {50, {0, 0}}});
    f.rt.RunFrame();
    AIController* first = BotAt(f, 80, 1.f);
    AIController* second = BotAt(f, 85);
    AIController* third = BotAt(f, 90);
    f.RunFrames(2);  // the bots start
    first->HEALTH = 1.f;
    f.RunUntil(2.05);
    EXPECT_LT(first->HEALTH, 0.f);
    EXPECT_FLOAT_EQ(second->HEALTH, 100.f - 3.6f);
    EXPECT_FLOAT_EQ(third->HEALTH, 100.f - 3.6f);
    ASSERT_EQ(f.gc->enemy.size(), 2u) << "the dying bot left the list";
    f.RunUntil(4.05);
    EXPECT_FLOAT_EQ(second->HEALTH, 100.f - 7.2f);
    EXPECT_FLOAT_EQ(third->HEALTH, 100.f - 7.2f);
}

TEST(ZoneBotsTest, NoBotTickAfterStopDamage) {
    ZoneFixture f({{100, {0, 0}}, {50, {0, 0}}});
    f.rt.RunFrame();
    AIController* bot = BotAt(f, 80);
    f.RunUntil(3.9);
    const float health = bot->HEALTH;
    f.zone->StopDamage();
    f.RunFor(10);
    EXPECT_EQ(bot->HEALTH, health);
}
