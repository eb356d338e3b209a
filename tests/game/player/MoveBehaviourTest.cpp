// Player movement: "Speed" from the stick, sprinting, the vault bands and their probes,
// the vault's motion, and the jump's take-off.
#include <gtest/gtest.h>

#include "tests/game/player/MoveTestFixture.h"

namespace {
// One stick position and the "Speed" it should settle at.
struct StickCase {
    const char* name;
    float h, v;
    bool sprint;
    float speed;
};

class MoveStickTest : public ::testing::TestWithParam<StickCase> {};

// The 1.5 s give "Speed" time to settle, whereas "H" and "V" must equal the stick exactly.
// Sprinting raises full forward from 1 to 2 but leaves backward at -1 and sideways at 0.
TEST_P(MoveStickTest, SpeedFollowsTheForwardStickOnly) {
    const StickCase& c = GetParam();
    MoveFixture f;
    f.script().SetAxis("Horizontal", c.h);
    f.script().SetAxis("Vertical", c.v);
    if (c.sprint) f.script().Press("Sprint");
    f.RunFor(1.5f);
    EXPECT_NEAR(f.anim->GetFloat("Speed"), c.speed, 0.01f);
    EXPECT_FLOAT_EQ(f.anim->GetFloat("H"), c.h);
    EXPECT_FLOAT_EQ(f.anim->GetFloat("V"), c.v);
}

// GoogleTest accepts only letters, digits and underscores in these generated names, and they must
// be unique, hence the names without spaces.
INSTANTIATE_TEST_SUITE_P(Stick, MoveStickTest,
                         ::testing::Values(StickCase{"Sideways", 1, 0, false, 0},
                                           StickCase{"SidewaysLeft", -1, 0, false, 0},
                                           StickCase{"SidewaysSprinting", 1, 0, true, 0},
                                           StickCase{"Forward", 0, 1, false, 1},
                                           StickCase{"HalfForward", 0, 0.5f, false, 0.5f},
                                           StickCase{"Back", 0, -1, false, -1},
                                           StickCase{"ForwardSprinting", 0, 1, true, 2},
                                           StickCase{"BackSprinting", 0, -1, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ledge `height` above the feet, its face 0.3 m ahead, and what pressing jump does.
struct VaultCase {
    const char* name;
    float height;
    int climber;  // 0: no vault
    bool jumps;
    // The expected YPosOnClimb, compared only in cases that vault. It is 0.7 for the 2.0 m ledge
    // and 0 for the lower ones.
    float passBelowLedge;
};

class MoveVaultBandTest : public ::testing::TestWithParam<VaultCase> {};

// The body is kinematic and only one frame runs, so the feet are still at the origin when the
// results are read. The block spans z 0.3 to 0.9: the ledge point is at 0.3 + 0.2 = 0.5, and the
// landing point at 0.5 + 1 = 1.5 lies clear of the block, on the ground at y 0.
TEST_P(MoveVaultBandTest, TheLedgeHeightChoosesTheVault) {
    const VaultCase& c = GetParam();
    MoveFixture f(Vec3::zero, true);
    f.Block(c.height, 0.3f, 0.6f);
    f.script().Press("Jump");
    f.rt.RunFrame();
    EXPECT_EQ(f.anim->GetInteger("climber"), c.climber);
    EXPECT_EQ(f.move->jump, c.jumps);
    if (c.climber != 0) {
        EXPECT_NEAR(f.move->GisP.y, c.height, 1e-3f);
        EXPECT_NEAR(f.move->GisP.z, 0.5f, 1e-3f);  // 0.2 m past the face
        EXPECT_FLOAT_EQ(f.move->YPosOnClimb, c.passBelowLedge);
        EXPECT_NEAR(f.move->GisP2.z, 1.5f, 1e-3f);  // ground 1 m beyond the ledge point
        EXPECT_NEAR(f.move->GisP2.y, 0.f, 0.01f);
    }
}

// The bands exclude their borders, so 1.0 and 1.6 choose no vault. In those two cases, as with the
// ledges that are too high or too low, the press does not start an ordinary jump either.
INSTANTIATE_TEST_SUITE_P(Heights, MoveVaultBandTest,
                         ::testing::Values(VaultCase{"Knee", 0.8f, 1, false, 0.f},
                                           VaultCase{"Waist", 1.2f, 2, false, 0.f},
                                           VaultCase{"Head", 2.0f, 3, false, 0.7f},
                                           VaultCase{"ExactlyOne", 1.0f, 0, false, 0.f},
                                           VaultCase{"ExactlyOnePointSix", 1.6f, 0, false, 0.f},
                                           VaultCase{"TooHigh", 3.0f, 0, false, 0.f},
                                           VaultCase{"Kerb", 0.3f, 0, false, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a ledge the same press must fall through to the jump. The solid block is out of the
// probe's reach, while the trigger is within it and has to be ignored.
TEST(MoveVaultTest, NothingSolidAheadMakesAnOrdinaryJump) {
    for (bool trigger : {false, true}) {
        MoveFixture f(Vec3::zero, true);
        if (trigger) {
            // A pickup's volume right ahead is no ledge.
            f.Block(1.2f, 0.3f, 0.6f)->GetComponent<BoxCollider>()->SetTrigger(true);
        } else {
            f.Block(1.2f, 0.7f, 0.6f);  // beyond the 0.6 m wall probe
        }
        f.script().Press("Jump");
        f.rt.RunFrame();
        EXPECT_EQ(f.anim->GetInteger("climber"), 0) << trigger;
        EXPECT_TRUE(f.move->jump) << trigger;
    }
}

struct WallBehindCase {
    const char* name;
    float behind;  // from the obstacle's face to the wall standing on it
    int climber;
    bool jumps;
};

class MoveWallBehindTest : public ::testing::TestWithParam<WallBehindCase> {};

// The ledge point is at z 0.5. The "Near" wall has its face at 0.3 + 0.3 = 0.6, only 0.1 m
// further, and the vault gives way to a jump. The "Far" wall's face is at 1.1, which leaves room
// on top but blocks the way to the usual landing point at 1.5.
TEST_P(MoveWallBehindTest, AWallOnTheObstacleShortensOrForbidsTheVault) {
    const WallBehindCase& c = GetParam();
    MoveFixture f(Vec3::zero, true);
    f.Block(1.2f, 0.3f, 2.f);
    // The extra 0.05 is half the wall's thickness, which puts its near face exactly `behind`
    // metres past the obstacle's face.
    f.Box("Wall", {0, 2.f, 0.3f + c.behind + 0.05f}, {3, 4, 0.1f});
    f.script().Press("Jump");
    f.rt.RunFrame();
    EXPECT_EQ(f.anim->GetInteger("climber"), c.climber);
    EXPECT_EQ(f.move->jump, c.jumps);
    if (c.climber != 0) {
        // The vault ends on top of the obstacle, at the ledge point.
        EXPECT_EQ(f.move->GisP2, f.move->GisP);
        EXPECT_EQ(f.move->hit2.point, f.move->hit1.point);
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, MoveWallBehindTest,
                         ::testing::Values(WallBehindCase{"Near", 0.3f, 0, true},
                                           WallBehindCase{"Far", 0.8f, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveVaultTest, ADeepDropLandsJustPastTheLedge) {
    // On a 2.5 m platform whose edge is 1 m ahead, a 0.8 m parapet at the edge.
    MoveFixture f({0, 2.5f, 0}, true);
    // Spans z -9 to 1 with its top at 2.5, so it carries both the player and the parapet, while
    // the usual landing point at z 1.5 is already past the edge.
    f.Box("Platform", {0, 1.25f, -4.f}, {3, 2.5f, 10.f});
    f.Block(0.8f, 0.3f, 0.6f, 2.5f);
    f.script().Press("Jump");
    f.rt.RunFrame();
    EXPECT_EQ(f.anim->GetInteger("climber"), 1);
    // The parapet's top is at 2.5 + 0.8 = 3.3, so the ledge point is (0, 3.3, 0.5) and the
    // expected landing (0, 2.8, 1.5), far above the ground at y 0.
    const Vector3 expected = f.move->GisP + Vector3(0, -0.5f, 1.f);
    EXPECT_NEAR(Vec3::Distance(f.move->GisP2, expected), 0.f, 1e-4f);
}

// Unlike the band tests this uses a dynamic body and plays the whole vault, so it also checks that
// gravity, collider and layer weights are back to normal at the end.
TEST(MoveVaultTest, TheBodyFollowsThePosCurveOverTheObstacle) {
    MoveFixture f;
    f.RunFor(0.5f);  // settles on the ground
    f.Block(0.8f, 0.3f, 0.6f);
    f.script().Press("Jump");
    f.rt.RunFrame();
    ASSERT_EQ(f.anim->GetInteger("climber"), 1);
    // The three points of the path: where the body began, the ledge it passes over and where it
    // comes down.
    const Vector3 start = f.move->GisP3, ledge = f.move->GisP, landing = f.move->GisP2;

    float highest = -1.f;
    bool sawVault = false;
    // 90 frames outlast the vault state, whose length is 1, so the checks after the loop see the
    // finished move.
    for (int i = 0; i < 90; ++i) {
        f.rt.RunFrame();
        // The flag is not set in every frame of the loop, so the checks below apply only during
        // the vault; sawVault makes sure they ran at all.
        if (!f.move->isClimbing) continue;
        sawVault = true;
        EXPECT_FALSE(f.body->useGravity);
        EXPECT_FLOAT_EQ(f.anim->GetLayerWeight(3), 0.f);
        highest = std::max(highest, f.Feet().y);
    }
    ASSERT_TRUE(sawVault);
    EXPECT_FALSE(f.move->isClimbing);
    EXPECT_EQ(f.anim->GetInteger("climber"), 0);
    EXPECT_NEAR(highest, ledge.y, 0.05f);
    EXPECT_NEAR(f.Feet().z, landing.z, 0.05f);
    // Independent of the computed landing point: a vault that stayed in place would fail here even
    // if landing were wrong too.
    EXPECT_GT(f.Feet().z, start.z + 1.f);
    EXPECT_TRUE(f.body->useGravity);
    EXPECT_FALSE(f.body->isKinematic);
    EXPECT_TRUE(f.player->GetComponent<CapsuleCollider>()->enabled());
    for (int layer = 1; layer <= 5; ++layer) EXPECT_FLOAT_EQ(f.anim->GetLayerWeight(layer), 1.f);
}

struct TakeOffCase {
    const char* name;
    float v;
    bool sprint;
    float push;  // forward part of JumpDirection
};

class MoveTakeOffTest : public ::testing::TestWithParam<TakeOffCase> {};

// The push is not the animator's "Speed", which reaches 2 in a full sprint: it stops at 1.2.
// Sprinting thus gives a force of 4 + 1.2 = 5.2 and a forward velocity of 5 * 1.2 = 6.
TEST_P(MoveTakeOffTest, TheTakeOffUsesTheSpeedCappedAtSprint) {
    const TakeOffCase& c = GetParam();
    MoveFixture f;
    f.move->jumpHeight = 0.f;  // the upward force stays as it was at take-off
    f.move->jumpIntertialForce = 4.f;
    f.RunFor(0.3f);
    f.script().SetAxis("Vertical", c.v);
    if (c.sprint) f.script().Press("Sprint");
    f.RunFor(0.3f);
    f.script().Press("Jump");
    // The take-off need not happen in the frame of the press, so this waits up to 10 frames and
    // stops at the first one with "Jump" set, while the take-off values are fresh.
    for (int i = 0; i < 10 && !f.anim->GetBool("Jump"); ++i) f.rt.RunFrame();
    ASSERT_TRUE(f.anim->GetBool("Jump"));
    EXPECT_NEAR(f.move->JumpDirection.z, c.push, 1e-3f);
    EXPECT_NEAR(f.move->JumpForce, 4.f + c.push, 1e-3f);
    f.RunFor(0.1f);
    EXPECT_NEAR(f.body->velocity().z, 5.f * c.push, 0.05f);
    // Less the one step of gravity the body has taken since.
    EXPECT_NEAR(f.body->velocity().y, 4.f + c.push, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MoveTakeOffTest,
                         ::testing::Values(TakeOffCase{"Standing", 0, false, 0.f},
                                           TakeOffCase{"Running", 1, false, 1.f},
                                           TakeOffCase{"Sprinting", 1, true, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tracks the highest point because the end state alone would look the same if the player had never
// left the ground.
TEST(MoveJumpTest, AJumpLandsAndEnds) {
    MoveFixture f;
    f.move->jumpIntertialForce = 4.f;
    f.move->jumpHeight = 20.f;
    f.RunFor(0.3f);
    f.script().Press("Jump");
    float highest = 0.f;
    for (int i = 0; i < 60; ++i) {
        f.rt.RunFrame();
        highest = std::max(highest, f.Feet().y);
    }
    EXPECT_GT(highest, 0.2f);
    EXPECT_FALSE(f.anim->GetBool("Jump"));
    EXPECT_FALSE(f.move->jump);
    EXPECT_NEAR(f.Feet().y, 0.f, 0.05f);
}

// Crouch changes on the press, and the release in between is what makes the second press a new
// one. The first run gets past frame 3 but not as far as 7; the second goes beyond 7.
TEST(MoveCrouchTest, TheCoverButtonTogglesCrouch) {
    MoveFixture f;
    f.script().AtFrame(3).Press("Cover");
    f.script().AtFrame(5).Release("Cover");
    f.script().AtFrame(7).Press("Cover");
    f.rt.RunFrames(4);
    EXPECT_TRUE(f.anim->GetBool("Crouch"));
    f.rt.RunFrames(5);
    EXPECT_FALSE(f.anim->GetBool("Crouch"));
}
}  // namespace
