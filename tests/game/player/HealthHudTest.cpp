// The match HUD's health bar, aid-kit counter and ammunition counters on the player the
// match builds.
#include <gtest/gtest.h>

#include <string>

#include "content/match/MatchHud.h"
#include "content/match/PlayerCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/ClothManager.h"
#include "game/player/PlayerHealthManager.h"

namespace {

// These tests use the player and HUD that the match itself builds. HudScene creates the player
// first and the HUD second, then runs a frame, after which the player's references point at the
// HUD's widgets. Changes made through PlayerHealthManager are then read back from those widgets.
// The last test builds no HUD, so the health bar reference stays null and the same calls have to
// cope with that.
RuntimeOptions Simulated() {
    RuntimeOptions o;
    o.clock = std::make_unique<SimulatedClock>(60.0);
    return o;
}

struct HudScene {
    // The options own their clock through a unique_ptr and cannot be copied, so each runtime gets
    // a newly made set.
    Runtime rt{Simulated()};
    GameObject* player = nullptr;
    PlayerHealthManager* health = nullptr;
    MatchHud hud;

    HudScene() {
        PrefsSystem::Install(rt, "");
        player = BuildPlayerCharacter();
        health = player->GetComponent<PlayerHealthManager>();
        hud = BuildMatchHud({}, nullptr, {}, nullptr);
        rt.RunFrame();
    }
};

TEST(HealthHud, CountersFollowThePlayer) {
    HudScene s;
    ASSERT_NE(s.health, nullptr);
    ASSERT_NE(s.hud.healthBar, nullptr);
    ASSERT_NE(s.hud.aidkits, nullptr);
    EXPECT_EQ(s.health->healthBar.get(), s.hud.healthBar);
    EXPECT_EQ(s.health->AidkitCountText.get(), s.hud.aidkits);  // found at its path
    EXPECT_FLOAT_EQ(s.hud.healthBar->normalizedValue(), 1.f);

    s.health->TakeZoneDamage(35);
    // 35 off a full 100 leaves 65, which is 0.65 of the bar.
    EXPECT_FLOAT_EQ(s.hud.healthBar->normalizedValue(), 0.65f);

    s.player->GetComponent<ClothManager>()->Bag = 0;
    s.health->addAIdkit();
    s.health->addAIdkit();
    const BulletType kinds[] = {BulletType::Ammo_9, BulletType::Ammo_45, BulletType::Ammo_556,
                                BulletType::Ammo_762, BulletType::Ammo_12Guage};
    // Each kind gets a different amount, 1 to 5, so two swapped counters would show. The order of
    // kinds has to match the order of hud.ammo.
    for (int i = 0; i < 5; ++i) s.health->addAmmo(kinds[i], i + 1);
    s.rt.RunFrame();
    EXPECT_EQ(s.hud.aidkits->text, "2");
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(s.hud.ammo[i], nullptr);
        EXPECT_EQ(s.hud.ammo[i]->text, std::to_string(i + 1));
    }
}

TEST(HealthHud, PlayerWithoutTheHudStillTakesHits) {
    Runtime rt{Simulated()};
    PrefsSystem::Install(rt, "");
    PlayerHealthManager* health = BuildPlayerCharacter()->GetComponent<PlayerHealthManager>();
    rt.RunFrame();
    health->addAIdkit();
    health->addAmmo(BulletType::Ammo_9, 10);
    // 120 takes a full 100 to -20, so the whole death path runs without a bar to update.
    health->TakeZoneDamage(120);
    rt.RunFrame();
    EXPECT_TRUE(health->KILLED);
    EXPECT_EQ(health->healthBar.get(), nullptr);
}

}  // namespace
