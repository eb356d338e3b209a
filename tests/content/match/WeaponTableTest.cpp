// The weapon table and the templates made from it.
#include <gtest/gtest.h>

#include "content/match/WeaponTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/InteractiveWeapon.h"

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
        EXPECT_EQ(w->WeaponID, d.WeaponID);
        EXPECT_EQ(w->label, d.label);
        EXPECT_EQ(w->type, d.type);
        EXPECT_EQ(w->mode, d.mode);
        EXPECT_EQ(w->bulletType, d.bulletType);
        EXPECT_EQ(w->bulletDamage, d.bulletDamage);
        EXPECT_EQ(w->mag, d.mag);
        EXPECT_EQ(w->totalBullets, d.totalBullets);
        EXPECT_EQ(w->ShootTime, d.ShootTime);
        EXPECT_EQ(w->shotRateFactor, d.shotRateFactor);
        EXPECT_EQ(w->recoilAngle, d.recoilAngle);
        EXPECT_EQ(w->zoomAngle, d.zoomAngle);
        EXPECT_EQ(w->isSniper, d.isSniper);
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
