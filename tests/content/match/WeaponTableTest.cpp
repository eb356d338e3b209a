// The weapon table and the templates made from it.
#include <gtest/gtest.h>

#include <tuple>

#include "content/match/WeaponTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/InteractiveWeapon.h"

namespace {
// The values a weapon takes from its row; both types name them alike.
auto Stats(const auto& w) {
    return std::tie(w.WeaponID, w.label, w.type, w.mode, w.bulletType, w.bulletDamage, w.mag,
                    w.totalBullets, w.ShootTime, w.shotRateFactor, w.recoilAngle, w.zoomAngle,
                    w.isSniper);
}
}  // namespace

// The kill feed's icons and the HUD index the table by weapon id.
TEST(WeaponTableTest, WeaponIdsAreTheTablePositions) {
    for (size_t i = 0; i < WeaponTable().size(); ++i)
        EXPECT_EQ(WeaponTable()[i].WeaponID, (int)i) << WeaponTable()[i].label;
}

TEST(WeaponTableTest, ATemplateCarriesEveryValueOfItsRow) {
    Runtime rt;
    for (const WeaponData& d : WeaponTable()) {
        SCOPED_TRACE(d.label);
        GameObject* g = BuildWeaponTemplate(d);
        EXPECT_FALSE(g->activeSelf());
        const InteractiveWeapon* w = g->GetComponent<InteractiveWeapon>();
        ASSERT_TRUE(w);
        EXPECT_EQ(Stats(*w), Stats(d));
        ASSERT_TRUE(w->shotSound && w->reloadSound && w->pickSound);
        EXPECT_EQ(w->shotSound->name, d.shotClip);
        EXPECT_EQ(w->shot_outside, w->shotSound);
        EXPECT_EQ(w->dropSound, w->pickSound);
        // The parts the bots and the player's hands use.
        Transform* body = g->transform()->Find("Body");
        ASSERT_TRUE(body);
        EXPECT_EQ(w->col.get(), body->gameObject()->GetComponent<BoxCollider>());
        EXPECT_EQ(w->muzzel.get(), g->transform()->Find("muzzle"));
        EXPECT_EQ(w->leftHandPos.get(), g->transform()->Find("LeftHandPos"));
        EXPECT_NEAR(w->muzzel->localPosition().z, d.length * 0.85f, 1e-5f);
    }
}
