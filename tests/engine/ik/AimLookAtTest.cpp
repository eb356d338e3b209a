// Aim and look-at solvers: the aim transform ends up pointing at the goal, weights and
// clamping scale the turn, the head faces the point with the spine sharing the turn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LookAtIK.h"

namespace {
// Spine at 1 m, chest 0.3 m above, right hand forward and to the side, a muzzle 0.5 m
// ahead of the hand along its +Z.
struct AimTest : ::testing::Test {
    // Declared first because members are initialised in order: the Runtime must exist before the
    // objects below are created, and it is destroyed after the other members.
    Runtime rt;
    GameObject* root = GameObject::Create("Character");
    Transform* spine = GameObject::Create("Spine", root->transform())->transform();
    Transform* chest = GameObject::Create("Chest", spine)->transform();
    Transform* hand = GameObject::Create("RightHand", chest)->transform();
    Transform* muzzle = GameObject::Create("Muzzle", hand)->transform();
    AimIK* aim = nullptr;
    void SetUp() override {
        spine->SetLocalPosition({0, 1, 0});
        chest->SetLocalPosition({0, 0.3f, 0});
        hand->SetLocalPosition({0.2f, 0.1f, 0.4f});
        muzzle->SetLocalPosition({0, 0, 0.5f});
        aim = root->AddComponent<AimIK>();
        // Switched off so that no frame solves behind a test's back; most tests call solver.Update
        // themselves.
        aim->SetEnabled(false);
        aim->solver.transform = muzzle;
        aim->solver.AddBone(spine, 0.5f);
        aim->solver.AddBone(chest, 1.f);
        aim->solver.AddBone(hand, 1.f);
    }
    // Worked out in degrees from the muzzle's own pose and not taken from the solver, so that
    // AimError has something independent to be checked against.
    float Error(const Vector3& goal) const {
        return Vec3::Angle(muzzle->forward(), goal - muzzle->position());
    }
};
}  // namespace

TEST_F(AimTest, AimTransformPointsAtTheGoal) {
    const Vector3 goals[] = {{5, 3, 10}, {-4, 0, 6}, {0, -1, 3}, {8, 1.5f, 2}};
    for (const Vector3& g : goals) {
        SCOPED_TRACE(Vec3::ToString(g));
        aim->solver.IKPosition = g;
        // The goal must be clearly missed beforehand, or the small error after the solve would
        // prove nothing. Each goal starts from the pose the previous one left behind.
        EXPECT_GT(aim->solver.AimError(), 5.f);
        aim->solver.Update();
        EXPECT_LT(Error(g), 0.5f);
        EXPECT_LT(aim->solver.AimError(), 0.5f);
    }
}

TEST_F(AimTest, TargetTransformAndEnabledComponentAimEveryFrame) {
    GameObject* t = GameObject::Create("Target");
    t->transform()->SetPosition({3, 2, 8});
    aim->solver.target = t->transform();
    aim->SetEnabled(true);
    // No manual Update here: the enabled component has to read the target's position and solve
    // within this one frame.
    rt.RunFrames(1);
    EXPECT_LT(Error(t->transform()->position()), 0.5f);
    t->transform()->SetPosition({-6, 1, 4});
    rt.RunFrames(1);
    EXPECT_LT(Error(t->transform()->position()), 0.5f);
}

TEST_F(AimTest, WeightAndClampScaleTheTurn) {
    Vector3 goal(6, 1.4f, 6);
    float before = Error(goal);
    aim->solver.SetIKPositionWeight(0.f);
    aim->solver.IKPosition = goal;
    aim->solver.Update();
    // Weight zero must leave the bones as they are, so the error is compared as equal and not
    // merely as close.
    EXPECT_FLOAT_EQ(Error(goal), before);

    aim->solver.SetIKPositionWeight(0.5f);
    aim->solver.Update();
    // Half weight should leave roughly half the error. The band is wide because turning the bones
    // also moves the muzzle, which changes the direction to the goal.
    EXPECT_GT(Error(goal), before * 0.3f);
    EXPECT_LT(Error(goal), before * 0.7f);

    // A goal straight behind the aim is clamped to no turn at all.
    AimTest::SetUp();
    // SetUp has put the local positions back and made a new solver, but the bones keep the
    // rotations of the solve above. The goal is therefore built from the muzzle's present axis.
    Vector3 behind = muzzle->position() - muzzle->forward() * 5.f;
    Quaternion spineBefore = spine->rotation();
    // The goal is 180 degrees off the aim axis, where even this small clamp weight takes the whole
    // turn away.
    aim->solver.clampWeight = 0.2f;
    aim->solver.IKPosition = behind;
    aim->solver.Update();
    EXPECT_LT(Quat::Angle(spine->rotation(), spineBefore), 1e-3f);
}

TEST_F(AimTest, PoleTwistsTheAimAboutItsAxis) {
    Vector3 goal(0, 1.5f, 10);
    aim->solver.IKPosition = goal;
    aim->solver.poleAxis = Vec3::up;
    aim->solver.polePosition = muzzle->position() + Vector3(10, 0, 0);  // "up" toward +X
    aim->solver.poleWeight = 1.f;
    aim->solver.Update();
    EXPECT_LT(Error(goal), 0.5f);
    // The muzzle starts at (0.2, 1.4, 0.9), so the goal lies 9.1 m ahead and 0.2 m to the side.
    // The aim axis is thus about 1.3 degrees from square to +X, and a roll about it can bring "up"
    // no closer than that.
    EXPECT_LT(Vec3::Angle(muzzle->up(), Vec3::right), 3.f);
}

TEST_F(AimTest, InvalidSolverDoesNothing) {
    IKSolverAim s;
    s.IKPosition = {1, 2, 3};
    s.Update();
    EXPECT_FALSE(s.IsValid());
    s.AddBone(spine);
    // One bone is not enough: without an aim transform there is no axis to turn, and Update must
    // leave the spine at identity.
    EXPECT_FALSE(s.IsValid());  // no aim transform
    s.Update();
    EXPECT_LT(Quat::Angle(spine->rotation(), Quat::identity), 1e-4f);
}

namespace {
struct LookAtTest : ::testing::Test {
    Runtime rt;
    GameObject* root = GameObject::Create("Character");
    Transform* spine = GameObject::Create("Spine", root->transform())->transform();
    Transform* chest = GameObject::Create("Chest", spine)->transform();
    Transform* head = GameObject::Create("Head", chest)->transform();
    void SetUp() override {
        // Turning the character makes its own axes differ from the world's, so mixing up the two
        // would show.
        root->transform()->SetRotation(Quat::Euler(0, 30, 0));
        spine->SetLocalPosition({0, 1, 0});
        chest->SetLocalPosition({0, 0.3f, 0});
        head->SetLocalPosition({0, 0.35f, 0});
    }
    float HeadError(const Vector3& p) const {
        return Vec3::Angle(head->forward(), p - head->position());
    }
};
}  // namespace

TEST_F(LookAtTest, HeadFacesThePointAndTheSpineSharesTheTurn) {
    auto* look = root->AddComponent<LookAtIK>();  // binds Spine, Chest and Head by name
    ASSERT_TRUE(look->solver.IsValid());
    // Spine and Chest count as spine bones; the head is held apart from them.
    EXPECT_EQ(look->solver.spine.size(), 2u);
    Vector3 p = root->transform()->TransformPoint({3, 2.5f, 4});
    look->solver.IKPosition = p;
    // The first number scales the whole turn, the second is the body's share, the third the head's
    // and the last the clamp, here none.
    look->solver.SetLookAtWeight(1.f, 0.5f, 1.f, 1.f, 0.f);
    rt.RunFrames(1);
    EXPECT_LT(HeadError(p), 0.5f);
    float spineTurn = Quat::Angle(spine->rotation(), root->transform()->rotation());
    // Measured against its parent, so that a turn merely inherited from the spine does not count
    // as the chest's own.
    float chestTurn = Quat::Angle(chest->rotation(), spine->rotation());
    EXPECT_GT(spineTurn, 2.f);
    EXPECT_GT(chestTurn, 2.f);
    // The head did not need to turn less than the body: body weight keeps it partial.
    EXPECT_LT(Vec3::Angle(chest->forward(), p - chest->position()),
              Vec3::Angle(root->transform()->forward(), p - chest->position()));
}

TEST_F(LookAtTest, WeightsScaleTheTurnAndDisabledSolvesOnlyOnUpdate) {
    auto* look = root->AddComponent<LookAtIK>();
    look->SetEnabled(false);
    Vector3 p = root->transform()->TransformPoint({-4, 1.5f, 3});
    look->solver.IKPosition = p;
    float before = HeadError(p);
    rt.RunFrames(2);
    // Two frames pass with the component disabled, and the pose must not change.
    EXPECT_FLOAT_EQ(HeadError(p), before);

    look->solver.SetLookAtWeight(0.f);
    look->solver.Update();
    EXPECT_FLOAT_EQ(HeadError(p), before);

    look->solver.SetLookAtWeight(0.5f, 0.f, 1.f, 0.f, 0.f);
    look->solver.Update();
    // With no body share the head turns in place, so half weight leaves half of the starting
    // angle.
    EXPECT_NEAR(HeadError(p), before * 0.5f, 1.f);
    EXPECT_LT(Quat::Angle(spine->rotation(), root->transform()->rotation()), 1e-3f);

    // Behind the character with a full clamp: no turn.
    LookAtTest::SetUp();
    // SetUp restores positions and the root's rotation but not the head's earlier turn, so the
    // comparison starts from the head as it is now.
    Quaternion h = head->rotation();
    look->solver.SetLookAtWeight(1.f, 0.5f, 1.f, 1.f, 1.f);
    look->solver.IKPosition = head->position() - root->transform()->forward() * 3.f;
    look->solver.Update();
    EXPECT_LT(Quat::Angle(head->rotation(), h), 1e-3f);
}
