// A weapon in the world falls at 4 units per second until its short ground ray finds the
// ground, then rests 0.2 above it, levelled to its heading. A dropped weapon rises first.
#include <gtest/gtest.h>

#include "WeaponTestScene.h"

namespace {
constexpr float kRest = 0.2f;
// Where a ray meets a box, to Bullet's precision.
constexpr float kHitTolerance = 2e-3f;

// Runs frames until the weapon is grounded (or the limit); returns the frames run.
int FramesUntilGrounded(WeaponTestScene& s, InteractiveWeapon* w, int limit = 2000) {
    int n = 0;
    while (!w->grounded && n < limit) s.rt.RunFrame(), ++n;
    return n;
}
}  // namespace

TEST(WeaponFallTest, FallsAtFourUnitsPerSecondAndSettlesAboveTheGround) {
    struct Case {
        float height;
        double fps;
    } cases[] = {
        {0.3f, 60}, {2.f, 60},
        {10.f, 30}, {3.f, 4},  // frames long enough to fall a whole unit each
        {3.f, 1.5},            // and longer still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " fps " << c.fps);
        WeaponTestScene s(c.fps);
        InteractiveWeapon* w = s.Weapon({3, c.height, 0});
        w->transform()->SetEulerAngles({30, 45, 20});
        s.rt.RunFrame();  // finds the HUD and starts
        ASSERT_FALSE(w->grounded);
        const float dt = float(1.0 / c.fps);
        if (c.height > 0.5f + 4 * dt) {
            const float before = w->transform()->position().y;
            s.rt.RunFrame();
            EXPECT_NEAR(before - w->transform()->position().y, 4 * dt, 1e-4f);
        }
        FramesUntilGrounded(s, w);
        ASSERT_TRUE(w->grounded);
        EXPECT_NEAR(w->transform()->position().y, kRest, kHitTolerance);
        const Vector3 e = w->transform()->eulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.z, 0, 1e-3f);
        EXPECT_NEAR(e.y, 45, 1e-2f);
        // At rest it stays put.
        s.rt.RunFrames(10);
        EXPECT_NEAR(w->transform()->position().y, kRest, kHitTolerance);
    }
}

TEST(WeaponFallTest, ComesToRestOnlyOnTheLayersOfItsMask) {
    WeaponTestScene s;
    GameObject* crate = GameObject::Create("Crate");
    crate->layer = 9;
    crate->transform()->SetPosition({3, 1, 0});
    crate->AddComponent<BoxCollider>()->size = {2, 2, 2};  // top at y = 2
    InteractiveWeapon* onCrate = s.Weapon({3, 4, 0});
    InteractiveWeapon* through = s.Weapon({3.5f, 4, 0});
    through->ignoreLayer = ~(1 << 9);
    FramesUntilGrounded(s, through);
    ASSERT_TRUE(onCrate->grounded);
    EXPECT_NEAR(onCrate->transform()->position().y, 2 + kRest, kHitTolerance);
    ASSERT_TRUE(through->grounded);
    EXPECT_NEAR(through->transform()->position().y, kRest, kHitTolerance);
}

TEST(WeaponFallTest, ADroppedWeaponRisesByOneThenFallsBackToTheGround) {
    WeaponTestScene s;
    InteractiveWeapon* w = s.Weapon({0, 0.3f, 0});
    FramesUntilGrounded(s, w);
    // In the player's hand: held under the player, its button gone, the panel shown.
    s.PlayerAt({0, 0, 0});
    s.rt.RunFrame();
    ASSERT_TRUE(w->pickable);
    w->OnClick();
    w->transform()->SetParent(s.player->transform());
    w->transform()->SetLocalPosition({0.3f, 1.2f, 0.4f});
    s.rt.RunFrame();
    ASSERT_FALSE(w->interactiveRadius);
    ASSERT_TRUE(s.panel->gameObject()->activeSelf());

    w->Drop();
    EXPECT_NEAR(w->transform()->position().y, 2.2f, 1e-4f);
    EXPECT_EQ(w->transform()->parent(), nullptr);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_TRUE(w->col->enabled());
    ASSERT_TRUE(w->interactiveRadius);
    EXPECT_TRUE(w->interactiveRadius->isTrigger);
    EXPECT_FLOAT_EQ(w->interactiveRadius->radius, 2.f);
    EXPECT_FALSE(s.panel->gameObject()->activeSelf());
    EXPECT_FALSE(w->grounded);
    // Moving the player does not carry the dropped weapon along.
    s.PlayerAt({0, 0, -30});
    const int frames = FramesUntilGrounded(s, w);
    EXPECT_NEAR(w->transform()->position().y, kRest, kHitTolerance);
    EXPECT_NEAR(w->transform()->position().z, 0.4f, 1e-4f);
    // The ray from 0.5 above finds the ground once the weapon reaches it: 2.2 units at
    // 4 units per second, 60 frames per second.
    EXPECT_NEAR(frames, 34, 1);
}

TEST(WeaponFallTest, ABotsWeaponStaysInHandUntilDroppedThenFalls) {
    WeaponTestScene s;
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetPosition({5, 1.4f, 0});
    InteractiveWeapon* w = s.Weapon({0, 0, 0});
    w->transform()->SetParent(hand->transform(), false);
    w->TakeAI();
    w->SetEnabled(false);
    s.rt.RunFrames(30);
    EXPECT_FALSE(w->col->enabled());
    EXPECT_NEAR(w->transform()->position().y, 1.4f, 1e-4f);
    EXPECT_FALSE(w->interactiveRadius);

    w->transform()->SetParent(nullptr);
    w->SetEnabled(true);
    w->DropAI();
    EXPECT_TRUE(w->col->enabled());
    FramesUntilGrounded(s, w);
    EXPECT_NEAR(w->transform()->position().y, kRest, kHitTolerance);
    EXPECT_TRUE(w->interactiveRadius);
}
