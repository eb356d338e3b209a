// Reloading through the shooting behaviour: what moves from the reserve into the magazine,
// when a reload is refused, and how a running reload holds the trigger until it ends.
#include <gtest/gtest.h>

#include "ShootTestScene.h"

// Starts reloads by button or by an empty magazine, then checks the weapon's counts, the
// animator's "Reload" flag, the match events and the HUD panel. The rounds move as the reload
// starts, while the flag stays set until the end message or the timeout clears it. A test that
// wants to fire again therefore has to end the reload first.
TEST(ShootReloadTest, ReloadMovesWhatTheReserveHas) {
    struct Case {
        const char* what;
        int mag, reserve;
        bool pressReload;
        int magAfter, reserveAfter;
        bool reloads;
    } cases[] = {
        {"a part-empty magazine fills from the reserve", 10, 90, true, 30, 70, true},
        {"a short reserve goes in whole", 10, 5, true, 15, 0, true},
        {"a full magazine is refused", 30, 90, true, 30, 90, false},
        {"an empty reserve is refused", 10, 0, true, 10, 0, false},
        {"an empty magazine reloads by itself", 0, 90, false, 30, 60, true},
        {"nothing at all to load", 0, 0, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootScene s;
        // The weapon starts with 30 rounds, which sets its full size, and is emptied afterwards.
        // Passing the lower count to Take would make that the full size instead.
        InteractiveWeapon* w = s.Take(LONG, AUTO, 7, 30, c.reserve);
        w->mag = c.mag;
        // Hold also runs a frame after the release, so both branches advance two frames.
        if (c.pressReload)
            s.Hold("Reload", 1);
        else
            s.Frames(2);
        // At 10 of 30 with 90 in reserve, 20 rounds move and leave 30 and 70; with only 5 in
        // reserve all of them move, leaving 15 and 0.
        EXPECT_EQ(w->mag, c.magAfter);
        EXPECT_EQ(w->totalBullets, c.reserveAfter);
        EXPECT_EQ(s.anim->GetBool("Reload"), c.reloads);
        const std::vector<MatchEvent> reloads = s.Events(MatchEventType::Reload);
        ASSERT_EQ(reloads.size(), c.reloads ? 1u : 0u);
        if (c.reloads) {
            EXPECT_EQ(reloads[0].weapon, 7);
            EXPECT_EQ(reloads[0].mag, c.magAfter);
            EXPECT_EQ(reloads[0].reserve, c.reserveAfter);
        }
    }
}

TEST(ShootReloadTest, ARunningReloadHoldsTheTriggerUntilItEnds) {
    struct Case {
        const char* what;
        bool animationEndsIt;
    } cases[] = {{"the reload animation's event", true},
                 {"no animation event: the timeout", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootScene s;
        InteractiveWeapon* w = s.Take(LONG, SEMI, 1, 30, 90);
        w->mag = 5;
        s.Hold("Reload", 1);
        s.Hold("Fire", 1);
        // The magazine already holds rounds here, so it is the running reload that blocks the
        // shot.
        EXPECT_EQ(s.ShotsFired(), 0);
        if (c.animationEndsIt)
            s.shooter->SendMessage("EndReloadWeapon");
        else
            s.Frames((int)(s.shoot->reloadTimeout * 50));
        // Either way of ending must clear the flag, or the next pull would be blocked too.
        EXPECT_FALSE(s.anim->GetBool("Reload"));
        s.Hold("Fire", 1);
        EXPECT_EQ(s.ShotsFired(), 1);
        // The reload filled the magazine from 5 to 30 and one shot was fired, so the blocked pull
        // cost no round.
        EXPECT_EQ(w->mag, 29);
    }
}

TEST(ShootReloadTest, ThePanelShowsTheMagazineAndReserveOfTheWeaponInHand) {
    ShootScene s;
    const Transform* label = s.panel->transform()->Find("Data/Label");
    ASSERT_NE(label, nullptr);
    const Text* text = label->gameObject()->GetComponent<Text>();
    // The two weapons differ in magazine and reserve, so a panel still showing the other weapon
    // would be noticed.
    s.Take(SHORT, SEMI, 6, 12, 24);
    s.Take(LONG, SEMI, 0, 30, 60);
    s.Hold("Fire", 1);
    EXPECT_EQ(text->text, "29/60");
    s.Frames(30);  // the fire cycle ends
    s.Hold("Weapon1", 1);
    EXPECT_EQ(text->text, "12/24");
    s.Hold("Reload", 1);  // a full magazine: nothing changes
    s.Hold("Fire", 1);
    s.Frames(30);
    EXPECT_EQ(text->text, "11/24");
    s.Hold("Reload", 1);
    s.shooter->SendMessage("EndReloadWeapon");  // the panel follows when the reload ends
    // One round was missing, so one leaves the reserve: 11/24 becomes 12/23.
    EXPECT_EQ(text->text, "12/23");
}
