// The player's weapon slots: which slot a picked weapon takes, what it pushes out onto the
// ground, and where changing, selecting and dropping land.
#include <gtest/gtest.h>

#include "ShootTestScene.h"

namespace {
// Fills, changes and empties the player's weapon slots through pickups and button presses, then
// checks where each weapon ended up. Slot 1 takes a short weapon, slots 2 and 3 take long ones,
// and slot 0 stands for empty hands. A picked weapon goes straight into the hand, so the order of
// pickups and changes decides which one is pushed out next. ShootScene's Slot looks a weapon up by
// pointer and gives -1 once no slot holds it.
struct Pick {
    WeaponType type;
    int changesBefore;  // presses of the change button before this pickup
};
}  // namespace

TEST(ShootSlotsTest, PickupsFillTheSlotsAndPushOutTheWeaponTheyReplace) {
    struct Case {
        const char* what;
        std::vector<Pick> picks;
        std::vector<int> slots;  // slot of each picked weapon afterwards (-1: on the ground)
        int active;
    } cases[] = {
        {"two long weapons take slots 2 and 3", {{LONG, 0}, {LONG, 0}}, {2, 3}, 3},
        {"a third long weapon replaces the long one in hand",
         {{LONG, 0}, {LONG, 0}, {LONG, 0}},
         {2, -1, 3},
         3},
        {"a third long weapon with slot 2 in hand replaces slot 2",
         {{LONG, 0}, {LONG, 0}, {LONG, 2}},
         {-1, 3, 2},
         2},
        {"a third long weapon with the short one in hand replaces slot 3",
         {{LONG, 0}, {LONG, 0}, {SHORT, 0}, {LONG, 0}},
         {2, -1, 1, 3},
         3},
        {"a second short weapon drops the first", {{SHORT, 0}, {SHORT, 0}}, {-1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootScene s;
        std::vector<InteractiveWeapon*> picked;
        for (size_t i = 0; i < c.picks.size(); ++i) {
            // Two changes from slot 3 go to empty hands and then to slot 2, as slot 1 is empty.
            // That is how the third case has slot 2 in hand when the next long weapon arrives.
            for (int n = 0; n < c.picks[i].changesBefore; ++n) s.Hold("Change", 1);
            picked.push_back(s.Take(c.picks[i].type, AUTO, (int)i));
        }
        for (size_t i = 0; i < picked.size(); ++i) {
            SCOPED_TRACE(i);
            // With long weapons in 2 and 3 and the short one in hand, a third long weapon goes to
            // slot 3, so the second pick is the one that reads -1.
            EXPECT_EQ(s.Slot(picked[i]), c.slots[i]);
            if (c.slots[i] < 0) {
                // A weapon pushed out must be detached from the hand or holster, or it would go on
                // moving with the player.
                EXPECT_EQ(picked[i]->transform()->parent(), nullptr);
            }
        }
        EXPECT_EQ(s.shoot->activeWeapon, c.active);
        // Slot 0 must stay empty after any mix of pickups, because selecting it means having
        // nothing in hand.
        EXPECT_EQ(s.shoot->weapons[0].get(), nullptr);
    }
}

TEST(ShootSlotsTest, AWeaponPushedOutKeepsItsOwnMagazineAndReserve) {
    ShootScene s;
    InteractiveWeapon* first = s.Take(LONG, AUTO, 1, 30, 90);
    s.Take(LONG, AUTO, 2);
    s.Hold("Change", 1);  // 3 -> empty hands
    s.Hold("Change", 1);  // -> slot 2 (slot 1 is empty)
    // Confirms the first weapon is in hand; otherwise the shot and the next pickup would act on
    // the other one.
    ASSERT_EQ(s.shoot->getWeapon(), first);
    s.Hold("Fire", 1);
    s.Take(LONG, AUTO, 3);
    EXPECT_EQ(s.Slot(first), -1);
    // The one shot comes off the magazine of 30, and being replaced neither refills it nor touches
    // the reserve of 90.
    EXPECT_EQ(first->mag, 29);
    EXPECT_EQ(first->totalBullets, 90);
    // Fifty frames are one second, time for the weapon to fall and come to rest.
    s.Frames(50);
    EXPECT_TRUE(first->grounded);
}

TEST(ShootSlotsTest, ChangeWalksToTheNextFilledSlotOrToEmptyHands) {
    struct Case {
        const char* what;
        std::vector<WeaponType> picks;
        int from;  // slot selected before the change
        int to;    // slot after one press of the change button
    } cases[] = {
        {"slot 1 with 2 and 3 empty goes to empty hands", {SHORT}, 1, 0},
        {"empty hands to the first filled slot", {LONG}, 0, 2},
        {"slot 1 to slot 2", {SHORT, LONG}, 1, 2},
        {"slot 3 wraps to empty hands", {LONG, LONG}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootScene s;
        for (size_t i = 0; i < c.picks.size(); ++i) s.Take(c.picks[i], AUTO, (int)i);
        // Taking a weapon also selects it, so the starting slot is set directly here, whatever the
        // last pickup left active.
        s.shoot->SelectWeapon(c.from);
        ASSERT_EQ(s.shoot->activeWeapon, c.from);
        // Empty slots are skipped: from empty hands with only slot 2 filled the change lands on 2,
        // and from slot 3 nothing follows, so it lands on 0.
        s.Hold("Change", 1);
        EXPECT_EQ(s.shoot->activeWeapon, c.to);
    }
}

TEST(ShootSlotsTest, HoldingChangeSwitchesOnce) {
    ShootScene s;
    s.Take(SHORT, AUTO, 1);
    s.Take(LONG, AUTO, 2);
    s.shoot->SelectWeapon(0);
    s.Hold("Change", 10);
    EXPECT_EQ(s.shoot->activeWeapon, 1);
}

TEST(ShootSlotsTest, HolstersAndHandAndTheEventsOfEachChange) {
    ShootScene s;
    InteractiveWeapon* pistol = s.Take(SHORT, AUTO, 6);
    InteractiveWeapon* rifle = s.Take(LONG, AUTO, 0);
    // The pistol was in hand until the rifle was taken, which moved it to its holster.
    EXPECT_EQ(pistol->transform()->parent(), s.shoot->PistolHolder.get());
    EXPECT_EQ(rifle->transform()->parent(), s.shoot->GunHolder.get());
    EXPECT_EQ(s.shoot->gunMuzzle.get(), rifle->transform()->Find("muzzle"));
    EXPECT_EQ(s.anim->GetInteger("Weapon"), (int)LONG);

    s.Hold("Weapon1", 1);
    // The rifle sits in slot 2, and putting it away uses this holder; it keeps its slot while the
    // pistol is in hand.
    EXPECT_EQ(rifle->transform()->parent(), s.shoot->RfileHolder.get());
    EXPECT_EQ(s.shoot->getWeapon(), pistol);
    EXPECT_EQ(s.anim->GetInteger("Weapon"), (int)SHORT);

    s.Hold("Drop", 1);
    EXPECT_EQ(s.shoot->activeWeapon, 0);
    EXPECT_EQ(s.Slot(pistol), -1);
    EXPECT_EQ(pistol->transform()->parent(), nullptr);
    EXPECT_EQ(s.anim->GetInteger("Weapon"), 0);
    s.Hold("Drop", 1);  // empty hands: nothing more falls
    EXPECT_EQ(s.Slot(rifle), 2);

    std::vector<std::pair<int, int>> changes;
    for (const MatchEvent& e : s.Events(MatchEventType::WeaponChange))
        changes.emplace_back(e.slot, e.weapon);
    // The pairs are slot and weapon ID: pistol taken, rifle taken, pistol selected, pistol
    // dropped. ID 0 is a real weapon, so empty hands are reported as -1, and the second drop adds
    // no event.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 6}, {2, 0}, {1, 6}, {0, -1}}));
    // A lower bound, one for each of the four changes, so further resets do not fail the test.
    EXPECT_GE(s.aim->resets, 4);  // every change releases the aim button
}
