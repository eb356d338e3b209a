// A weapon on the ground offers itself in the HUD's pickup list while the player is within
// 2 units, leaves it when the player walks away, and is handed to the player's weapon
// inventory when its button is tapped.
#include <gtest/gtest.h>

#include "WeaponTestScene.h"
#include "engine/core/Instantiate.h"
#include "support/LogCapture.h"

namespace {
// Returns null while the weapon has no entry in the list. The tests invoke onClick on the result
// directly, so the weapon must be listed first.
Button* ButtonOf(InteractiveWeapon* w) {
    return w->button ? w->button->GetComponent<Button>() : nullptr;
}
}  // namespace

TEST(WeaponPickupListTest, TheEntryAppearsAndLeavesWithTheDistanceToThePlayer) {
    WeaponTestScene s;
    InteractiveWeapon* w = s.Weapon({0, 0.2f, 0});
    s.rt.RunFrames(3);
    struct Step {
        float distance;
        bool listed;
    } walk[] = {
        {3.f, false},  {1.9f, true}, {0.5f, true}, {2.f, true},  // exactly 2: no change
        {2.1f, false}, {2.f, false}, {1.5f, true}, {40.f, false},
    };
    // The steps share one weapon and their order matters, because at exactly 2 units the entry
    // keeps its previous state: coming from 0.5 it stays listed, coming from 2.1 it stays
    // unlisted.
    for (const Step& step : walk) {
        SCOPED_TRACE(testing::Message() << "distance " << step.distance);
        // The player is put at the weapon's resting height, so the x offset is the whole distance
        // between them.
        s.PlayerAt({step.distance, 0.2f, 0});
        s.rt.RunFrame();  // listing in Update, removal at the end of the frame
        EXPECT_EQ(w->show, step.listed);
        EXPECT_EQ(w->pickable, step.listed);
        EXPECT_EQ(s.ListedButtons(), step.listed ? 1 : 0);
        EXPECT_EQ(s.listRoot->activeSelf(), step.listed);
    }
}

TEST(WeaponPickupListTest, TheButtonIsACloneOfTheTemplateWithTheWeaponsIcon) {
    WeaponTestScene s;
    InteractiveWeapon* w = s.Weapon({0, 0.2f, 0});
    s.PlayerAt({1, 0.2f, 0});
    s.rt.RunFrames(2);
    ASSERT_TRUE(w->button);
    EXPECT_EQ(w->button->transform()->parent(), s.content);
    EXPECT_TRUE(w->button->activeSelf());
    // The local scale is compared because placing a clone under a new parent can change it, which
    // would show the entry at the wrong size.
    EXPECT_EQ(w->button->transform()->localScale(), s.sample->transform()->localScale());
    EXPECT_EQ(w->button->GetComponent<Image>()->sprite, w->icon);
    // The template itself must stay hidden, or it would appear in the list as an entry that
    // belongs to no weapon.
    EXPECT_FALSE(s.sample->activeSelf());
}

TEST(WeaponPickupListTest, TakingOneOfTwoKeepsTheListOpenAndTakingTheLastHidesIt) {
    WeaponTestScene s;
    InteractiveWeapon* rifle = s.Weapon({0, 0.2f, 0}, 30, 90, "Rifle");
    InteractiveWeapon* pistol = s.Weapon({0.5f, 0.2f, 0}, 15, 45, "Pistol");
    // This spot is 0.2 from the rifle and 0.3 from the pistol, so both are in reach at once.
    s.PlayerAt({0.2f, 0.2f, 0});
    s.rt.RunFrames(2);
    ASSERT_EQ(s.ListedButtons(), 2);

    ButtonOf(rifle)->onClick.Invoke();
    // The tapped entry is removed at the end of a frame, so the count of buttons is right only
    // after this one has run.
    s.rt.RunFrame();
    ASSERT_EQ(s.inventory->taken.size(), 1u);
    EXPECT_EQ(s.inventory->taken[0].get(), rifle);
    EXPECT_EQ(s.ListedButtons(), 1);
    EXPECT_TRUE(s.listRoot->activeSelf());
    EXPECT_FALSE(rifle->col->enabled());
    EXPECT_FALSE(rifle->interactiveRadius);
    EXPECT_FALSE(rifle->pickable);
    EXPECT_TRUE(s.panel->gameObject()->activeSelf());
    EXPECT_EQ(s.panel->totalBulletsHud->text, "30/90");
    // Taken in mid-fall, it stays where the player holds it and out of the list.
    rifle->grounded = false;
    // With grounded cleared, a weapon still in the world would fall at 4 units per second, about
    // 0.67 units over the ten frames at 60 frames per second. An unchanged height of 1.2 shows
    // that being taken stops the fall.
    rifle->transform()->SetPosition({0.2f, 1.2f, 0});
    s.rt.RunFrames(10);
    EXPECT_FLOAT_EQ(rifle->transform()->position().y, 1.2f);
    EXPECT_FALSE(rifle->show);
    EXPECT_EQ(s.ListedButtons(), 1);
    // A second click on a weapon already taken must not hand it over again. It is no longer
    // pickable, so the inventory still counts one.
    rifle->OnClick();
    EXPECT_EQ(s.inventory->taken.size(), 1u);

    ButtonOf(pistol)->onClick.Invoke();
    s.rt.RunFrame();
    EXPECT_EQ(s.inventory->taken.size(), 2u);
    EXPECT_EQ(s.ListedButtons(), 0);
    EXPECT_FALSE(s.listRoot->activeSelf());
    // The panel shows the weapon taken last, so the pistol's counts replace the rifle's 30/90.
    EXPECT_EQ(s.panel->totalBulletsHud->text, "15/45");
}

TEST(WeaponPickupListTest, NotPickableWhileThePlayersInventoryIsOff) {
    WeaponTestScene s;
    InteractiveWeapon* w = s.Weapon({0, 0.2f, 0});
    // Being listed and being pickable are separate: show follows the distance alone, while
    // pickable also needs the player's inventory to be enabled.
    s.inventory->SetEnabled(false);
    s.PlayerAt({1, 0.2f, 0});
    s.rt.RunFrames(2);
    ASSERT_TRUE(w->show);
    EXPECT_FALSE(w->pickable);
    // The entry is still there to tap, but the tap must change nothing: the weapon keeps its
    // collider and its place in the list.
    ButtonOf(w)->onClick.Invoke();
    s.rt.RunFrame();
    EXPECT_TRUE(s.inventory->taken.empty());
    EXPECT_TRUE(w->col->enabled());
    EXPECT_EQ(s.ListedButtons(), 1);
}

TEST(WeaponPickupListTest, StartNamesTheWeaponAndReportsMissingPieces) {
    struct Case {
        bool muzzle, screenHud;
        WeaponType type;
        std::vector<const char*> logged;
    } cases[] = {
        {true, true, LONG, {}},
        {false,
         true,
         LONG,
         {"Rifle muzzle is not present. Create a game object named 'muzzle' as a child of this "
          "game object"}},
        {true,
         false,
         LONG,
         {"No ScreenHUD canvas found. Create ScreenHUD inside the GameController"}},
        {true, true, NONE, {"Set correct weapon slot ( 1 - small/ 2- big)"}},
    };
    for (const Case& c : cases) {
        WeaponTestScene s;
        // Pieces are removed and the type is set before the first frame, since the weapon looks
        // for them when it starts.
        if (!c.screenHud) DestroyImmediate(GameObject::Find("ScreenHUD"));
        InteractiveWeapon* w = s.Weapon({0, 0.2f, 0});
        w->type = c.type;
        if (!c.muzzle) DestroyImmediate(w->transform()->Find("muzzle")->gameObject());
        // Capturing begins after the scene is built, so only lines logged during the frames below
        // are counted.
        LogCapture log;
        s.rt.RunFrames(2);
        // The exact count, together with the search for each expected line, rules out extra
        // messages and a complaint repeated in the second frame.
        EXPECT_EQ(log.lines.size(), c.logged.size());
        for (const char* line : c.logged) EXPECT_TRUE(log.Contains(line)) << line;
        EXPECT_EQ(w->gameObject()->name, "Rifle");
        EXPECT_EQ(w->gameObject()->layer, 2);
        EXPECT_EQ(w->col->gameObject()->layer, 2);
        EXPECT_TRUE(w->col->isTrigger);
        // A weapon without a slot is reported and then falls back to SHORT, while a valid type is
        // left alone.
        EXPECT_EQ(w->type, c.type == NONE ? SHORT : c.type);
        EXPECT_EQ((bool)w->muzzel, c.muzzle);
        ASSERT_TRUE(w->interactiveRadius);
        EXPECT_FLOAT_EQ(w->interactiveRadius->radius, 2.f);
        EXPECT_TRUE(w->interactiveRadius->isTrigger);
    }
}

TEST(WeaponPickupListTest, WithoutTheHudTheWeaponWaitsForIt) {
    WeaponTestScene s;
    DestroyImmediate(GameObject::Find("CF2-FPP-Rig"));
    InteractiveWeapon* w = s.Weapon({0, 3, 0});
    s.rt.RunFrames(5);
    EXPECT_FALSE(w->PickViewRoot);
    EXPECT_FALSE(w->interactiveRadius);
    // Five frames of falling would have lowered it by about a third of a unit, so an unchanged
    // height shows that the fall waits for the HUD as well.
    EXPECT_FLOAT_EQ(w->transform()->position().y, 3.f);
    s.BuildHud();
    // Nothing tells the weapon about the new HUD. It has to find it by itself within these two
    // frames, then gain its trigger and begin to fall.
    s.rt.RunFrames(2);
    EXPECT_TRUE(w->PickViewRoot);
    EXPECT_TRUE(w->interactiveRadius);
    EXPECT_LT(w->transform()->position().y, 3.f);
}
