// The orbit camera: turning at the saved sensitivities, the pitch limits, the sprint
// field of view, and pulling in front of walls (but never for bots or trigger volumes).
#include <gtest/gtest.h>

#include "tests/game/player/MoveTestFixture.h"

namespace {
// Drives the orbit camera through simulated frames with scripted axes and buttons, then checks the
// angles, field of view and offset it reaches. Three case tables feed the parameterised tests for
// turning, pitch and obstacles, and their name fields become the test names. Each test builds its
// own MoveFixture, so no angle or obstacle carries over. Input and obstacles have to be in place
// before the frames run, since the expected values are those reached after them.
struct TurnCase {
    const char* name;
    bool aiming;
    float mouseX;
    float degreesPerFrame;  // 6 x the sensitivity (0.6 looking, 0.5 aiming) x the stick
};

class OrbitCamTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(OrbitCamTurnTest, TheStickTurnsTheYawBySpeedTimesSensitivity) {
    const TurnCase& c = GetParam();
    MoveFixture f;
    f.anim->SetBool("Aim", c.aiming);
    f.script().SetAxis("Mouse X", c.mouseX);
    f.rt.RunFrame();
    // The yaw is sampled after one frame with the stick already held, so the difference spans
    // exactly ten turning frames. A full stick gives 6 x 0.6 x 1 = 3.6 degrees a frame, 36 in
    // total, and an axis of 4 must give the same 36 because the stick counts as 1 at most.
    const float before = f.orbit->GetH();
    f.rt.RunFrames(10);
    EXPECT_NEAR(f.orbit->GetH() - before, 10 * c.degreesPerFrame, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, OrbitCamTurnTest,
                         ::testing::Values(TurnCase{"Full", false, 1.f, 3.6f},
                                           TurnCase{"BeyondFullIsFull", false, 4.f, 3.6f},
                                           TurnCase{"HalfLeft", false, -0.5f, -1.8f},
                                           TurnCase{"Aiming", true, 1.f, 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PitchCase {
    const char* name;
    float mouseY;
    float maxAngle;  // the upper limit in force; 0 keeps the default 30
    float pitch;
};

class OrbitCamPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(OrbitCamPitchTest, ThePitchStaysWithinItsLimits) {
    const PitchCase& c = GetParam();
    MoveFixture f;
    // Zero means no override, so this table cannot ask for a limit of exactly 0.
    if (c.maxAngle != 0.f) f.orbit->SetMaxVerticalAngle(c.maxAngle);
    f.script().SetAxis("Mouse Y", c.mouseY);
    for (int i = 0; i < 60; ++i) {
        f.rt.RunFrame();
        // Checked after each frame, so an overshoot that is later pulled back fails too.
        EXPECT_GE(f.orbit->angleV, f.orbit->minVerticalAngle);
        EXPECT_LE(f.orbit->angleV, f.orbit->targetMaxVerticalAngle);
    }
    EXPECT_FLOAT_EQ(f.orbit->angleV, c.pitch);
    // The camera's Euler x runs opposite to the pitch and is compared within 0 to 360: pitch 30 is
    // expected as 330, and -60 gives 420, which fmod folds to 60.
    EXPECT_NEAR(f.camera->transform()->eulerAngles().x, std::fmod(360.f - c.pitch, 360.f), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Limits, OrbitCamPitchTest,
                         ::testing::Values(PitchCase{"Up", 1.f, 0.f, 30.f},
                                           PitchCase{"Down", -1.f, 0.f, -60.f},
                                           PitchCase{"UpWhileAimingLimited", 1.f, 10.f, 10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrbitCamTest, RecoilKicksThePitchAndDecays) {
    MoveFixture f;
    f.orbit->BounceVertical(2.f);
    f.rt.RunFrames(3);
    EXPECT_GT(f.orbit->angleV, 0.f);
    f.RunFor(1.f);
    // The tolerance is about 0.083, so a small remainder of recoil may still be left.
    EXPECT_NEAR(f.orbit->recoilAngle, 0.f, 5.f / 60.f);
}

TEST(OrbitCamTest, SprintingWidensTheViewUntilReleased) {
    MoveFixture f;
    f.script().SetAxis("Vertical", 1.f);
    f.script().Press("Sprint");
    f.RunFor(1.f);
    // The target is compared exactly, while the camera's own field of view only approaches it,
    // hence the margin of 0.5 below.
    EXPECT_FLOAT_EQ(f.orbit->targetFOV, 100.f);
    EXPECT_NEAR(f.camera->fieldOfView, 100.f, 0.5f);
    f.script().Release("Sprint");
    f.RunFor(1.f);
    EXPECT_FLOAT_EQ(f.orbit->targetFOV, 60.f);
    EXPECT_NEAR(f.camera->fieldOfView, 60.f, 0.5f);
}

enum class Obstacle { None, Wall, Bot, Trigger };

struct PullCase {
    const char* name;
    Obstacle obstacle;
    float offsetZ;
};

class OrbitCamPullInTest : public ::testing::TestWithParam<PullCase> {};

TEST_P(OrbitCamPullInTest, OnlyAWallPullsTheCameraIn) {
    const PullCase& c = GetParam();
    MoveFixture f;
    if (c.obstacle != Obstacle::None) {
        // Between the player and the camera, which sits 2 m behind the pivot.
        GameObject* box = f.Box("Obstacle", {0, 1.5f, -1.2f}, {4, 3, 0.2f});
        // The same box serves all three obstacle cases and only its tag or trigger flag differs,
        // so a different offset can come from nothing else.
        if (c.obstacle == Obstacle::Bot) box->tag = "Enemy";
        if (c.obstacle == Obstacle::Trigger) box->GetComponent<BoxCollider>()->SetTrigger(true);
    }
    f.RunFor(1.5f);
    // The box covers z -1.3 to -1.1, so the full offset of -2 lies beyond it and -1 is just in
    // front of its near face.
    EXPECT_NEAR(f.orbit->smoothCamOffset.z, c.offsetZ, 0.01f);
    const float cameraZ = f.camera->transform()->position().z;
    if (c.obstacle == Obstacle::Wall) {
        EXPECT_GT(cameraZ, -1.1f);  // in front of the wall
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, OrbitCamPullInTest,
                         ::testing::Values(PullCase{"Clear", Obstacle::None, -2.f},
                                           PullCase{"Wall", Obstacle::Wall, -1.f},
                                           PullCase{"Bot", Obstacle::Bot, -2.f},
                                           PullCase{"Trigger", Obstacle::Trigger, -2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrbitCamTest, AWallRightBehindThePlayerPullsTheCameraToThePivot) {
    MoveFixture f;
    f.Box("Wall", {0, 1.5f, -0.4f}, {4, 3, 0.1f});  // the nearest step, 0.5 m, is behind it
    f.RunFor(1.5f);
    EXPECT_NEAR(f.orbit->smoothCamOffset.z, 0.f, 0.01f);
}
}  // namespace
