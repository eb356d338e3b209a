// Loot settles on the ground, lists a button in the HUD's pickup list while the player is
// within 2 units, and leaves the list (and the world) when its button is tapped.
#include <gtest/gtest.h>

#include "LootTestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "game/loot/PickupKey.h"

namespace {
enum class Kind { Helmet, Bag, Ammo, Aid };

LootPickup* Make(LootTestScene& s, Kind k, Vector3 at) {
    switch (k) {
        case Kind::Helmet:
            return s.Helmet(at, 1, 80);
        case Kind::Bag:
            return s.Bag(at, 0);
        case Kind::Ammo:
            return s.Item<PickableAmmo>(at);
        case Kind::Aid:
            break;
    }
    return s.Item<AidKit>(at);
}

// An aid kit at x = 0 and an ammunition box at x = 1, both listed (the kit first) with the
// player between them.
struct KitAndBox {
    AidKit* kit;
    PickableAmmo* box;
};
KitAndBox ListKitAndBox(LootTestScene& s) {
    KitAndBox k{s.Item<AidKit>({0, 0.5f, 0}), s.Item<PickableAmmo>({1, 0.5f, 0})};
    s.PlayerAt({0.5f, 0, 0});
    s.rt.RunFrames(3);
    return k;
}
}  // namespace

TEST(LootPickupListTest, ItemsSettleOnTheGroundAtTheirRestHeightOutOfRaycasts) {
    struct Case {
        Kind kind;
        float restY;
    } cases[] = {{Kind::Helmet, 0.2f}, {Kind::Bag, 0.2f}, {Kind::Ammo, 0.f}, {Kind::Aid, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE((int)c.kind);
        LootTestScene s;
        LootPickup* item = Make(s, c.kind, {3, 5, 0});
        s.rt.RunFrames(3);  // the list is found on the first frame, the ground on the next
        EXPECT_TRUE(item->ground);
        EXPECT_FLOAT_EQ(item->transform()->position().y, c.restY);
        EXPECT_EQ(item->gameObject()->layer, LayerMask::IgnoreRaycastLayer);
    }
}

TEST(LootPickupListTest, AnItemWithNoGroundWithinTheRayKeepsSinking) {
    LootTestScene s;
    AidKit* kit = s.Item<AidKit>({3, 30, 0});  // 31 above the ground, the ray reaches 10
    s.rt.RunFrame();                           // finds the list
    s.rt.RunFrames(10);
    EXPECT_FALSE(kit->ground);
    EXPECT_NEAR(kit->transform()->position().y, 30.f - 10 * 0.05f, 1e-4f);
    s.rt.RunFrames(600);  // frames, not seconds: the sink is per frame
    EXPECT_TRUE(kit->ground);
    EXPECT_FLOAT_EQ(kit->transform()->position().y, 0.f);
}

TEST(LootPickupListTest, TakingOneOfTwoKeepsTheListOpenAndTakingTheLastHidesIt) {
    const std::pair<Kind, Kind> pairs[] = {
        {Kind::Helmet, Kind::Ammo}, {Kind::Aid, Kind::Bag}, {Kind::Ammo, Kind::Aid}};
    for (auto [first, second] : pairs) {
        SCOPED_TRACE(testing::Message() << (int)first << "," << (int)second);
        LootTestScene s;
        LootPickup* a = Make(s, first, {0, 0.5f, 0});
        LootPickup* b = Make(s, second, {1, 0.5f, 0});
        s.PlayerAt({0.5f, 0, 0});
        s.rt.RunFrames(3);
        ASSERT_EQ(s.Listed().size(), 2u);
        EXPECT_TRUE(s.listRoot->activeSelf());
        EXPECT_EQ(a->button->GetComponent<Image>()->sprite, a->icon);
        EXPECT_EQ(a->button->transform()->localScale(), s.sample->transform()->localScale());

        Ref<GameObject> aObject = a->gameObject();
        LootTestScene::Tap(a);
        s.rt.RunFrame();
        EXPECT_FALSE(aObject);  // the item left the world
        EXPECT_EQ(s.Listed().size(), 1u);
        EXPECT_TRUE(s.listRoot->activeSelf());

        LootTestScene::Tap(b);
        s.rt.RunFrame();
        EXPECT_TRUE(s.Listed().empty());
        EXPECT_FALSE(s.listRoot->activeSelf());
        EXPECT_FALSE(s.sample->activeSelf());
    }
}

TEST(LootPickupListTest, WalkingAwayRemovesTheButtonAndComingBackAddsItAtTheEnd) {
    LootTestScene s;
    auto [near, box] = ListKitAndBox(s);
    ASSERT_EQ(s.Listed().size(), 2u);
    EXPECT_EQ(s.Listed()[0], near->button.get());

    struct Step {
        float x;  // the player walks along the line through both items (kit at 0, box at 1)
        bool kitListed, boxListed;
    } walk[] = {
        {2.f, true, true},     // exactly 2 from the kit: nothing changes
        {2.5f, false, true},   // the kit's button leaves
        {3.1f, false, false},  // both leave, the list hides
        {2.9f, false, true},   // the box comes back first
        {1.5f, true, true},    // the kit comes back, after the box
    };
    for (const Step& step : walk) {
        SCOPED_TRACE(step.x);
        s.PlayerAt({step.x, 0, 0});
        s.rt.RunFrame();
        EXPECT_EQ(near->show, step.kitListed);
        EXPECT_EQ(box->show, step.boxListed);
        EXPECT_EQ(s.Listed().size(), (size_t)step.kitListed + step.boxListed);
        EXPECT_EQ(s.listRoot->activeSelf(), step.kitListed || step.boxListed);
    }
    ASSERT_EQ(s.Listed().size(), 2u);
    EXPECT_EQ(s.Listed()[0], box->button.get());
    EXPECT_EQ(s.Listed()[1], near->button.get());
}

TEST(LootPickupListTest, AMissingListIsLookedUpEveryFrameAndTheItemWaits) {
    LootTestScene s;
    GameObject* rig = GameObject::Find("CF2-FPP-Rig");
    rig->name = "Elsewhere";
    AidKit* kit = s.Item<AidKit>({0, 3, 0});
    s.PlayerAt({0.5f, 0, 0});
    s.rt.RunFrames(5);
    EXPECT_FALSE(kit->PickViewRoot);
    EXPECT_FALSE(kit->ground);
    EXPECT_FLOAT_EQ(kit->transform()->position().y, 3.f);  // no settling meanwhile
    EXPECT_FALSE(kit->player);                             // an aid kit waits for the list
    EXPECT_TRUE(s.Listed().empty());

    rig->name = "CF2-FPP-Rig";
    s.rt.RunFrames(3);
    EXPECT_TRUE(kit->ground);
    EXPECT_TRUE(kit->show);
    EXPECT_EQ(s.Listed().size(), 1u);
}

TEST(LootPickupListTest, TheItemIsGivenOnceEvenWhenTappedTwiceBeforeItLeaves) {
    LootTestScene s;
    PickableAmmo* box = s.Item<PickableAmmo>({0, 0.5f, 0});
    box->bulletType = Ammo_762;
    box->Ammo = 10;
    s.PlayerAt({0.5f, 0, 0});
    s.rt.RunFrames(3);
    s.outfit->SetBag(0);  // after the outfit's start, which takes the bag off
    ASSERT_TRUE(box->button);
    Button* b = box->button->GetComponent<Button>();
    b->onClick.Invoke();
    b->onClick.Invoke();
    s.rt.RunFrame();
    EXPECT_EQ(s.health->Ammo_762, 10);
    EXPECT_EQ(s.events.size(), 1u);
}

TEST(LootPickupListTest, ThePickupKeyTakesTheFirstListedItem) {
    LootTestScene s;
    GameObject::Create("PickupKey")->AddComponent<PickupKey>();
    PickableAmmo* first = s.Item<PickableAmmo>({0, 0.5f, 0});
    first->bulletType = Ammo_9;
    s.rt.RunFrames(2);
    s.outfit->SetBag(0);  // after the outfit's start, which takes the bag off
    s.PlayerAt({0.5f, 0, 0});
    s.rt.RunFrame();
    AidKit* second = s.Item<AidKit>({1, 0.5f, 0});
    s.rt.RunFrames(3);
    ASSERT_EQ(s.Listed().size(), 2u);

    s.script().Press("Pickup");
    s.rt.RunFrame();
    s.script().Release("Pickup");
    s.rt.RunFrame();
    EXPECT_EQ(s.health->Ammo_9, 20);
    EXPECT_EQ(s.health->Aidkits, 0);
    ASSERT_EQ(s.Listed().size(), 1u);
    EXPECT_EQ(s.Listed()[0], second->button.get());

    s.script().Press("Pickup");
    s.rt.RunFrame();
    s.script().Release("Pickup");
    s.rt.RunFrame();
    EXPECT_EQ(s.health->Aidkits, 1);
    EXPECT_FALSE(s.listRoot->activeSelf());
    // With the list empty the key does nothing.
    s.script().Press("Pickup");
    s.rt.RunFrame();
    EXPECT_EQ(s.health->Aidkits, 1);
}

TEST(LootPickupListTest, AnItemDestroyedWhileListedTakesItsButtonWithIt) {
    LootTestScene s;
    auto [kit, box] = ListKitAndBox(s);
    ASSERT_EQ(s.Listed().size(), 2u);
    Destroy(kit->gameObject());
    s.rt.RunFrame();
    ASSERT_EQ(s.Listed().size(), 1u);
    EXPECT_EQ(s.Listed()[0], box->button.get());
    Destroy(box->gameObject());
    s.rt.RunFrame();
    EXPECT_TRUE(s.Listed().empty());
    EXPECT_FALSE(s.listRoot->activeSelf());
}
