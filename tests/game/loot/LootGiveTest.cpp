// What a tapped item gives the player: a helmet with its full protection, a bag level that
// sets the carrying limits, ammunition and aid kits within those limits; and the pickup
// event. The item is consumed even when the player has no room for it.
#include <gtest/gtest.h>

#include "LootTestScene.h"

namespace {
// Lists `item` by standing next to it, taps it and lets it leave at the end of the frame.
void Take(LootTestScene& s, LootPickup* item) {
    s.PlayerAt(item->transform()->position() + Vector3(0.5f, 0, 0));
    s.rt.RunFrames(3);
    LootTestScene::Tap(item);
    s.rt.RunFrame();
}

int ShownIndex(const std::vector<Ref<GameObject>>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->activeSelf()) return (int)i;
    return -1;
}
}  // namespace

TEST(LootGiveTest, ANewHelmetReplacesTheWornOneAndItsRemainingProtection) {
    LootTestScene s;
    Take(s, s.Helmet({0, 0.5f, 0}, 0, 50));
    EXPECT_EQ(ShownIndex(s.outfit->HatsHelmet), 0);
    EXPECT_FLOAT_EQ(s.health->ExtraHelth, 50.f);

    s.health->ExtraHelth = 12.f;  // worn down by hits
    Take(s, s.Helmet({10, 0.5f, 0}, 2, 100));
    EXPECT_EQ(ShownIndex(s.outfit->HatsHelmet), 2);
    EXPECT_EQ(s.outfit->HELMET, 2);
    EXPECT_FLOAT_EQ(s.health->ExtraHelth, 100.f);  // not 112

    // A weaker helmet still replaces a stronger one's protection.
    Take(s, s.Helmet({20, 0.5f, 0}, 1, 30));
    EXPECT_FLOAT_EQ(s.health->ExtraHelth, 30.f);
}

TEST(LootGiveTest, TheBagLevelSetsTheAmmunitionAndAidKitLimits) {
    struct Case {
        int level;
        int nineMm, shells;  // after a box of 200 of each
    } cases[] = {{0, 30, 20}, {1, 60, 40}, {2, 90, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LootTestScene s;
        Take(s, s.Bag({0, 0.5f, 0}, c.level));
        EXPECT_EQ(s.outfit->Bag, c.level);
        EXPECT_EQ(ShownIndex(s.outfit->Bags), c.level);
        for (BulletType kind : {Ammo_9, Ammo_12Guage}) {
            PickableAmmo* box = s.Item<PickableAmmo>({10.f + (float)kind, 0.5f, 0});
            box->bulletType = kind;
            box->Ammo = 200;
            Take(s, box);
        }
        EXPECT_EQ(s.health->Ammo_9, c.nineMm);
        EXPECT_EQ(s.health->Ammo_12Guage, c.shells);
        s.health->Aidkits = 9;
        Take(s, s.Item<AidKit>({30, 0.5f, 0}));
        EXPECT_EQ(s.health->Aidkits, 10);  // any bag carries ten
    }
}

TEST(LootGiveTest, WithoutRoomTheItemIsStillConsumedAndAddsNothing) {
    struct Case {
        const char* label;
        bool ammo;  // an ammunition box, else an aid kit
        int kitsHeld;
    } cases[] = {{"ammunition without a bag", true, 0},
                 {"a sixth aid kit without a bag", false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LootTestScene s;
        s.health->Aidkits = c.kitsHeld;
        LootPickup* item = c.ammo ? static_cast<LootPickup*>(s.Item<PickableAmmo>({0, 0.5f, 0}))
                                  : s.Item<AidKit>({0, 0.5f, 0});
        Ref<GameObject> object = item->gameObject();
        Take(s, item);
        EXPECT_FALSE(object);
        EXPECT_TRUE(s.Listed().empty());
        EXPECT_FALSE(s.listRoot->activeSelf());
        EXPECT_EQ(s.health->Ammo_556, 0);
        EXPECT_EQ(s.health->Aidkits, c.kitsHeld);
    }
}

TEST(LootGiveTest, TakingAnItemPublishesWhatAndWhich) {
    LootTestScene s;
    Take(s, s.Helmet({0, 0.5f, 0}, 2, 100));
    Take(s, s.Bag({10, 0.5f, 0}, 1));
    PickableAmmo* box = s.Item<PickableAmmo>({20, 0.5f, 0});
    box->bulletType = Ammo_762;
    Take(s, box);
    Take(s, s.Item<AidKit>({30, 0.5f, 0}));
    // Walking past without tapping publishes nothing.
    s.Item<AidKit>({40, 0.5f, 0});
    s.PlayerAt({40.5f, 0, 0});
    s.rt.RunFrames(3);

    struct Expected {
        const char* item;
        int id;
    } expected[] = {{"helmet", 2}, {"bag", 1}, {"ammo", Ammo_762}, {"aidkit", 0}};
    ASSERT_EQ(s.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(s.events[i].type, MatchEventType::Pickup);
        EXPECT_EQ(s.events[i].item, expected[i].item);
        EXPECT_EQ(s.events[i].id, expected[i].id);
    }
}

TEST(LootGiveTest, ATapWithNoPlayerAroundStillTakesTheItem) {
    LootTestScene s;
    PickableItem* helmet = s.Helmet({0, 0.5f, 0}, 0, 50);
    s.PlayerAt({0.5f, 0, 0});
    s.rt.RunFrames(3);
    Ref<GameObject> object = helmet->gameObject();
    s.player->name = "Gone";
    LootTestScene::Tap(helmet);
    s.rt.RunFrame();
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(s.health->ExtraHelth, 0.f);
    EXPECT_FALSE(s.listRoot->activeSelf());
}
