// Aid kits: picking them up, starting the healing animation, the weapon put away while it
// plays, and the health one kit gives.
#include <gtest/gtest.h>

#include "tests/game/player/HealthTestScene.h"

namespace {

// Using a kit takes time: the button starts the "Healing" state on animator layer 0, and the tests
// run past its end before they read health, kits, counter text and heal events. While it plays the
// weapon is put away and further presses are ignored. The pickup cap and the refusals for a player
// who is dead or has no kit are tested by calling the manager directly.
bool Healing(const HealthTestScene& s) {
    return s.anim->GetCurrentAnimatorStateInfo(0).IsName("Healing");
}

// The button is held for one whole frame so the manager can see it, then released so that a later
// call counts as a new press.
void PressAidkit(HealthTestScene& s) {
    s.script().Press("Aidkit");
    s.rt.RunFrame();
    s.script().Release("Aidkit");
}

// wantHealing decides both whether the animation starts and whether one heal event or none is
// expected.
struct HealCase {
    const char* label;
    float health;
    int kits, power;
    bool wantHealing;
    float wantHealth;
    int wantKits;
};

// Healing is capped at 100: 80 plus a power of 90 would be 170, so 100 remains. A power of 20
// stays below the cap and takes 50 to 70.
TEST(HealthHealing, AidkitButtonHealsAtOrBelow80) {
    const HealCase cases[] = {
        {"at 80 healing starts", 80, 1, 90, true, 100, 0},
        {"at 80.5 nothing happens", 80.5f, 1, 90, false, 80.5f, 1},
        {"one kit at 50 caps at 100", 50, 1, 90, true, 100, 0},
        {"a weaker kit adds its power", 50, 3, 20, true, 70, 2},
        {"without kits nothing happens", 10, 0, 90, false, 10, 0},
        {"health 0 heals", 0, 1, 90, true, 90, 0},
    };
    for (const HealCase& c : cases) {
        SCOPED_TRACE(c.label);
        HealthTestScene s({.health = c.health});
        s.health->Aidkits = c.kits;
        s.health->AidKitPower = c.power;
        PressAidkit(s);
        // One more frame gives the animator time to enter the state after the press.
        s.rt.RunFrame();
        EXPECT_EQ(Healing(s), c.wantHealing);
        s.RunFor(1.5f);
        EXPECT_FALSE(Healing(s));
        EXPECT_FLOAT_EQ(s.health->Health, c.wantHealth);
        EXPECT_FLOAT_EQ(s.bar->value(), c.wantHealth);
        EXPECT_EQ(s.health->Aidkits, c.wantKits);
        EXPECT_EQ(s.aidText->text, std::to_string(c.wantKits));

        const auto heals = s.Events(MatchEventType::PlayerHeal);
        ASSERT_EQ(heals.size(), c.wantHealing ? 1u : 0u);
        if (c.wantHealing) {
            // The event reports the health gained, not the kit's power: 20 for the case that
            // starts at 80.
            EXPECT_FLOAT_EQ(heals[0].amount, c.wantHealth - c.health);
            EXPECT_FLOAT_EQ(heals[0].health, c.wantHealth);
        }
    }
}

TEST(HealthHealing, WeaponIsPutAwayWhileTheAnimationPlays) {
    HealthTestScene s({.health = 30});
    s.health->Aidkits = 3;
    PressAidkit(s);
    s.rt.RunFrame();
    ASSERT_TRUE(Healing(s));
    EXPECT_TRUE(s.health->addingMedkit);
    EXPECT_EQ(s.hand->activeWeapon, 0);
    EXPECT_FALSE(s.hand->enabled());
    EXPECT_EQ(s.voice->clip, s.health->Medcian);
    EXPECT_TRUE(s.voice->isPlaying());

    // Pressing again while the animation plays spends nothing more.
    s.RunFor(0.3f);
    // Falls inside the animation; a second kit spent here would leave 1 instead of 2.
    PressAidkit(s);
    s.RunFor(1.5f);
    ASSERT_FALSE(Healing(s));
    EXPECT_EQ(s.health->Aidkits, 2);
    EXPECT_FLOAT_EQ(s.health->Health, 100);
    EXPECT_FALSE(s.health->addingMedkit);
    EXPECT_EQ(s.hand->activeWeapon, 2);
    EXPECT_TRUE(s.hand->enabled());
    EXPECT_FALSE(s.voice->isPlaying());
    // Slot 0 puts the weapon away and slot 2 brings it back. Exactly two entries show that the
    // second press did not start another round.
    EXPECT_EQ(s.hand->selects, (std::vector<int>{0, 2}));
}

// Without a kit the call must not push the count to -1. Later the zone takes health from 40 to
// -10, and the two kits can no longer revive the player.
TEST(HealthHealing, KitIsSpentOnlyOnceAndNeverByTheDead) {
    HealthTestScene s({.health = 40});
    s.health->addHealth();  // no kit carried
    EXPECT_FLOAT_EQ(s.health->Health, 40);
    EXPECT_EQ(s.health->Aidkits, 0);

    s.health->Aidkits = 2;
    s.health->TakeZoneDamage(50);
    ASSERT_TRUE(s.health->KILLED);
    s.health->addHealth();
    EXPECT_FLOAT_EQ(s.health->Health, -10);
    EXPECT_EQ(s.health->Aidkits, 2);
    EXPECT_TRUE(s.Events(MatchEventType::PlayerHeal).empty());
}

// A bag of -1 gives a cap of 5, while 0 and 2 give 10. Twelve pickups go past either cap.
TEST(HealthHealing, AidkitPickupsStopAtTheCap) {
    struct Case {
        int bag, want;
    };
    for (const Case c : {Case{-1, 5}, Case{0, 10}, Case{2, 10}}) {
        SCOPED_TRACE(c.bag);
        HealthTestScene s({.bag = c.bag});
        for (int i = 0; i < 12; ++i) s.health->addAIdkit();
        EXPECT_EQ(s.health->Aidkits, c.want);
        s.rt.RunFrame();
        EXPECT_EQ(s.aidText->text, std::to_string(c.want));
    }
}

}  // namespace
