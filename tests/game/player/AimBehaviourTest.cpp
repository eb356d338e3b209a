// Aiming: hip fire raises the weapon for about a second after the fire button was last
// held, the aim button keeps it raised, the override of the movement, the body turning
// with the camera, the shoulder swap, and releasing the aim button on a weapon change.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player/AimTestFixture.h"

namespace {
// Drives aiming through its two inputs, Shoot calls for hip fire and the scripted aim button, and
// follows the result over several frames. Three states are watched separately because they change
// at different times: the behaviour's aim flag, the animator's bool, and the override of the
// movement. The camera offsets and the body's facing are checked once the aim is settled. Many
// waits are 0.3 s, long enough to get past the delay before the override starts.
bool AimBool(const AimFixture& f) {
    return f.anim->GetBool("Aim");
}

TEST(AimHipFireTest, FiringRaisesTheWeaponAndLowersItAboutASecondAfterTheLastShot) {
    // From a tap to a long burst, the weapon drops about 1 s after the last shot, so the length of
    // the burst must not matter.
    for (float held : {0.02f, 0.5f, 2.f}) {
        SCOPED_TRACE(held);
        AimFixture f;
        EXPECT_FALSE(f.aim->aim);
        f.HoldFire(held);
        const float on = f.SecondsAfterFireUntilAim(true, 0.1f);
        // The helper returns -1 when the time runs out, so this means the weapon was raised within
        // 0.1 s.
        EXPECT_GE(on, 0.f);
        // The animator's bool is checked one frame after the flag, to give it time to follow.
        f.rt.RunFrame();
        EXPECT_TRUE(AimBool(f));
        EXPECT_NEAR(f.SecondsAfterFireUntilAim(false, 3.f), 1.f, 0.05f);
        f.rt.RunFrame();
        EXPECT_FALSE(AimBool(f));
        // The movement gets its update back once the aim-off sequence ends.
        EXPECT_TRUE(f.manager->IsOverriding(f.aim));
        f.RunFor(0.2f);
        EXPECT_FALSE(f.manager->IsOverriding(f.aim));
    }
}

TEST(AimHipFireTest, OverridesTheMovementOnlyAfterTheAimOnDelay) {
    AimFixture f;
    f.HoldFire(0.05f);
    EXPECT_TRUE(f.aim->aim);
    EXPECT_FALSE(f.manager->IsOverriding(f.aim));
    // Together with the first 0.05 s this makes 0.15 s of fire, which is past the delay.
    f.HoldFire(0.1f);
    EXPECT_TRUE(f.manager->IsOverriding(f.aim));
}

TEST(AimButtonTest, HeldAimOutlastsTheHipFireWindowAndItsReleaseLowersAtOnce) {
    AimFixture f;
    f.script().Press("Aim");
    f.rt.RunFrame();
    f.HoldFire(0.3f);
    f.RunFor(2.f);  // twice the hip-fire window
    EXPECT_TRUE(f.aim->aim);
    EXPECT_TRUE(f.aim->Aiming);
    EXPECT_EQ(f.aim->tm, -10);

    f.script().Release("Aim");
    f.rt.RunFrame();
    // One frame is enough here; the one-second wait belongs to hip fire.
    EXPECT_FALSE(f.aim->aim);
    EXPECT_FALSE(AimBool(f));
}

TEST(AimButtonTest, AskingAgainWhileTheLastAimOffStillOverridesRaisesOnceItEnds) {
    for (bool withButton : {true, false}) {
        SCOPED_TRACE(withButton ? "aim button" : "fire tap");
        AimFixture f;
        f.script().Press("Aim");
        f.RunFor(0.3f);
        f.script().Release("Aim");
        // Lands in the short gap where aim is already off but the override has not been handed
        // back. The two asserts confirm the gap, since without it the test would show nothing.
        f.RunFor(0.05f);
        ASSERT_FALSE(f.aim->aim);
        ASSERT_TRUE(f.manager->IsOverriding(f.aim));
        if (withButton)
            f.script().Press("Aim");
        else
            f.HoldFire(0.02f);
        // Long enough for the old override to end and a new one to begin, so even a brief fire tap
        // has to be remembered across it.
        f.RunFor(0.3f);
        EXPECT_TRUE(f.aim->aim);
        EXPECT_TRUE(f.manager->IsOverriding(f.aim));
    }
}

TEST(AimButtonTest, AimingWithTheButtonPutsTheCameraOverTheShoulder) {
    AimFixture f;
    f.script().Press("Aim");
    f.RunFor(0.3f);
    EXPECT_EQ(f.orbit->targetPivotOffset, f.aim->aimPivotOffset);
    EXPECT_EQ(f.orbit->targetCamOffset, f.aim->aimCamOffset);
    EXPECT_EQ(f.anim->GetLayerWeight(AimBehaviour::kAimLayer), 1.f);

    f.script().Release("Aim");
    f.rt.RunFrame();
    EXPECT_EQ(f.orbit->targetPivotOffset, f.orbit->pivotOffset);
    EXPECT_EQ(f.orbit->targetCamOffset, f.orbit->camOffset);
    EXPECT_EQ(f.anim->GetLayerWeight(AimBehaviour::kAimLayer), 0.f);
}

TEST(AimButtonTest, HipFireLeavesTheCameraOffsetsAlone) {
    AimFixture f;
    f.HoldFire(0.5f);
    // Makes sure hip fire really has taken over; otherwise unchanged offsets would mean nothing.
    ASSERT_TRUE(f.manager->IsOverriding(f.aim));
    EXPECT_EQ(f.orbit->targetCamOffset, f.orbit->camOffset);
}

TEST(AimButtonTest, TheShoulderButtonSwapsSidesEachFrameItIsHeld) {
    AimFixture f;
    f.script().Press("Aim");
    f.RunFor(0.3f);
    const float x = f.aim->aimCamOffset.x, pivotX = f.aim->aimPivotOffset.x;
    ASSERT_GT(pivotX, 0.f);
    // Held for exactly one frame, because a second held frame would swap the shoulder back.
    f.script().Press("Aim Shoulder");
    f.rt.RunFrame();
    EXPECT_EQ(f.aim->aimPivotOffset.x, -pivotX);
    EXPECT_EQ(f.aim->aimCamOffset.x, -x);
    f.script().Release("Aim Shoulder");
    f.rt.RunFrames(3);
    EXPECT_EQ(f.aim->aimPivotOffset.x, -pivotX);
    f.RunFor(0.3f);
    EXPECT_EQ(f.orbit->targetPivotOffset.x, -pivotX);
}

TEST(AimButtonTest, ResetAimReleasesTheAimButton) {
    AimFixture f;
    f.script().Press("Aim");
    f.RunFor(0.3f);
    ASSERT_TRUE(f.aim->aim);
    // The script never releases the button, so the aim can end only through this call.
    f.aim->ResetAim();
    f.rt.RunFrame();
    EXPECT_FALSE(f.aim->Aiming);
    EXPECT_FALSE(f.aim->aim);
    EXPECT_FALSE(AimBool(f));
}

TEST(AimTurnTest, WhileAimingTheBodyTurnsToTheCameraYaw) {
    for (float yaw : {90.f, -135.f}) {
        SCOPED_TRACE(yaw);
        AimFixture f;
        f.script().Press("Aim");
        f.RunFor(0.3f);
        f.orbit->angleH = yaw;
        f.RunFor(2.f);
        // Compared along the shortest arc, because a yaw of -135 may read back as 225.
        const float facing = Quat::EulerAngles(f.player->transform()->rotation()).y;
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(facing, yaw)), 0.f, 2.f);
    }
}
}  // namespace
