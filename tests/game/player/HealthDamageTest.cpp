// Damage from bots and from the zone, the helmet, death and what it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/player/HealthTestScene.h"

namespace {

// Each case builds a HealthTestScene, applies hits through Shoot for bots or TakeZoneDamage for
// the zone, and checks the health manager, the animator, the health bar and the published match
// events. A bot's hit goes wholly to the helmet while its value is above 0 and otherwise to
// health; zone damage goes straight to health. Death needs health below 0, not at 0. A fresh scene
// per case matters because dying disables components and is not undone.
struct Hit {
    bool zone;
    float damage;
};

// The hits are applied in order, and the want fields describe the state after the last one.
struct DamageCase {
    const char* label;
    float health, helmet;
    bool testMode;
    std::vector<Hit> hits;
    float wantHealth, wantHelmet;
    bool wantDead;
};

// A helmet of 30 hit for 50 drops to -20 and health stays at 100, since the excess is not passed
// on; the next 10 then lowers health to 90. In test mode health 5 is first set to 100, so a hit of
// 10 leaves 90.
TEST(HealthDamage, HitsLowerHealthOrHelmet) {
    // Every ordered comparison with NaN is false, so a plain range check can let it through, and
    // one subtraction would turn health into NaN for good.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const DamageCase cases[] = {
        {"health 0 is alive", 1, 0, false, {{false, 1}}, 0, 0, false},
        {"the next hit after 0 kills", 1, 0, false, {{false, 1}, {false, 0.01f}}, -0.01f, 0, true},
        {"a zone tick to exactly 0 is alive", 10, 0, false, {{true, 10}}, 0, 0, false},
        {"the helmet takes a hit larger than its protection",
         100,
         30,
         false,
         {{false, 50}},
         100,
         -20,
         false},
        {"after the helmet breaks hits reach health",
         100,
         30,
         false,
         {{false, 50}, {false, 10}},
         90,
         -20,
         false},
        {"zone damage ignores the helmet", 100, 30, false, {{true, 10}}, 90, 30, false},
        {"zone damage kills through the helmet", 5, 30, false, {{true, 10}}, -5, 30, true},
        {"test mode restores health before a hit", 5, 0, true, {{false, 10}}, 90, 0, false},
        {"test mode does not shield from the zone", 5, 0, true, {{true, 10}}, -5, 0, true},
        {"damage that is not a number is ignored",
         50,
         0,
         false,
         {{false, nan}, {true, nan}},
         50,
         0,
         false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        HealthTestScene s({.health = c.health});
        s.health->ExtraHelth = c.helmet;
        s.health->TestMode = c.testMode;
        for (const Hit& h : c.hits) {
            if (h.zone)
                s.health->TakeZoneDamage(h.damage);
            else
                s.Shoot(h.damage);
        }
        EXPECT_FLOAT_EQ(s.health->Health, c.wantHealth);
        EXPECT_FLOAT_EQ(s.health->ExtraHelth, c.wantHelmet);
        EXPECT_EQ(s.health->KILLED, c.wantDead);
        EXPECT_EQ(s.anim->GetBool("Die"), c.wantDead);
        // Health itself may go negative, as in the -5 cases, but the bar stops at 0.
        EXPECT_FLOAT_EQ(s.bar->value(), std::max(c.wantHealth, 0.f));
    }
}

// The helmet goes from 30 to 10, then to -40, which is the moment it breaks. The last shot of 5
// finds it broken and takes health from 100 to 95.
TEST(HealthDamage, BreakingHelmetPlaysItsSoundOnce) {
    HealthTestScene s;
    s.health->ExtraHelth = 30;
    s.Shoot(20);
    EXPECT_NE(s.voice->clip, s.health->DestroyHelment);
    s.Shoot(50);
    EXPECT_EQ(s.voice->clip, s.health->DestroyHelment);
    EXPECT_TRUE(s.voice->isPlaying());
    // Silencing the voice first means that a second playback would show up in isPlaying.
    s.voice->Stop();
    s.Shoot(5);
    EXPECT_FALSE(s.voice->isPlaying());
    EXPECT_FLOAT_EQ(s.health->Health, 95);
}

// hand says whether the player has weapon slots at all and holding whether one is in use; a weapon
// is dropped only when both are true.
struct DeathCase {
    const char* label;
    bool zone;
    bool hand, holding;
    std::string feedKiller, feedVictim;
    int feedWeapon;
    int drops;
};

TEST(HealthDeath, RunsOnceAndNamesTheKiller) {
    const DeathCase cases[] = {
        {"by a bot", false, true, true, "<color=red>Viper</color>", "Saved Name", 7, 1},
        {"in the zone", true, true, true, "ZONE", "Player", 100, 1},
        {"with empty hands", false, true, false, "<color=red>Viper</color>", "Saved Name", 7, 0},
        {"without any weapon slots", true, false, false, "ZONE", "Player", 100, 0},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.label);
        HealthTestScene s({.hand = c.hand, .holding = c.holding, .health = 10});
        // The weapon number 7 reaches only the bot's shots; a zone death reports 100 instead.
        auto kill = [&](float damage) {
            if (c.zone)
                s.health->TakeZoneDamage(damage);
            else
                s.Shoot(damage, 7);
        };
        // Health 10 falls to -20 here, and the later hit of 5 brings it to the -25 checked at the
        // end.
        kill(30);

        EXPECT_TRUE(s.health->KILLED);
        EXPECT_TRUE(s.anim->GetBool("Die"));
        // The case without weapon slots has no hand object, so the pointer has to be tested before
        // use.
        if (s.hand) {
            EXPECT_EQ(s.hand->drops, c.drops);
            EXPECT_FALSE(s.hand->enabled());
        }
        EXPECT_FALSE(s.move->enabled());
        EXPECT_FALSE(s.manager->enabled());
        // Disabling the component does not block direct calls: the later kill(5) still reaches it.
        EXPECT_FALSE(s.health->enabled());
        EXPECT_EQ(s.health->KillerName, c.feedKiller);
        EXPECT_EQ(s.health->Killer_WEPAON_ID, c.feedWeapon);

        const auto feed = s.Events(MatchEventType::Kill);
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed[0].name, c.feedKiller);
        EXPECT_EQ(feed[0].victim, c.feedVictim);
        EXPECT_EQ(feed[0].weapon, c.feedWeapon);
        const auto deaths = s.Events(MatchEventType::PlayerDeath);
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_EQ(deaths[0].name, c.feedKiller);
        EXPECT_EQ(deaths[0].weapon, c.feedWeapon);

        // Later hits still lower health and the bar, but the death does not run again.
        kill(5);
        // These frames give a repeated death the chance to show itself if it were raised by an
        // update rather than by the hit.
        s.RunFrames(2);
        EXPECT_FLOAT_EQ(s.health->Health, -25);
        EXPECT_FLOAT_EQ(s.bar->value(), 0);
        EXPECT_EQ(s.Events(MatchEventType::Kill).size(), 1u);
        EXPECT_EQ(s.Events(MatchEventType::PlayerDeath).size(), 1u);
        if (s.hand) {
            EXPECT_EQ(s.hand->drops, c.drops);
        }
    }
}

// Events carry the full damage and the values left after the hit. The first 15 takes the helmet
// from 20 to 5, the zone's 4 takes health to 96, and the last 10 takes the helmet to -5 with
// health unchanged.
TEST(HealthDamage, PublishesEveryHitWithItsSource) {
    HealthTestScene s;
    s.health->ExtraHelth = 20;
    s.Shoot(15);
    s.health->TakeZoneDamage(4);
    s.Shoot(10);
    const auto hits = s.Events(MatchEventType::PlayerDamage);
    // Fatal on purpose: the loop below indexes want, which has three entries, by the number of
    // hits.
    ASSERT_EQ(hits.size(), 3u);
    struct Want {
        float amount, health, extra;
        std::string source;
    };
    const Want want[] = {{15, 100, 5, "<color=red>Viper</color>"},
                         {4, 96, 5, "zone"},
                         {10, 96, -5, "<color=red>Viper</color>"}};
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(hits[i].amount, want[i].amount);
        EXPECT_FLOAT_EQ(hits[i].health, want[i].health);
        EXPECT_FLOAT_EQ(hits[i].extra, want[i].extra);
        EXPECT_EQ(hits[i].source, want[i].source);
    }
    EXPECT_TRUE(s.Events(MatchEventType::PlayerDeath).empty());
}

// TakeDamage is called directly with a null attacker. Health goes from 5 to -5, and the kill still
// reaches the feed with its weapon number.
TEST(HealthDamage, HitWithoutAnAttackerObjectKeepsAnEmptyName) {
    HealthTestScene s;
    s.health->Health = 5;
    s.health->TakeDamage(Vec3::zero, Vec3::forward, 10, nullptr, 4);
    EXPECT_TRUE(s.health->KILLED);
    const auto feed = s.Events(MatchEventType::Kill);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].name, "");
    EXPECT_EQ(feed[0].weapon, 4);
}

}  // namespace
