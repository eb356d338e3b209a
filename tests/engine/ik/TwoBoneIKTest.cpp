// Two-bone limbs: reaching, pointing at what is out of reach, bending toward the bend
// goal, partial weights; the LimbIK component's enabled and manual updates.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/TwoBoneIK.h"

namespace {
// An arm hanging from (0, 1.5, 0): shoulder, elbow 0.3 m down, hand 0.3 m further,
// slightly bent forward so the bend plane is known.
struct LimbTest : ::testing::Test {
    // Comes before the objects because members are initialised in declaration order and Create
    // needs a live Runtime.
    Runtime rt;
    GameObject* body = GameObject::Create("Body");
    Transform* upper = GameObject::Create("UpperArm", body->transform())->transform();
    Transform* lower = GameObject::Create("LowerArm", upper)->transform();
    Transform* hand = GameObject::Create("Hand", lower)->transform();
    void SetUp() override {
        upper->SetLocalPosition({0, 1.5f, 0});
        // The elbow sits 0.02 m forward and the hand comes back by as much, ending straight below
        // the shoulder. Each bone is sqrt(0.3^2 + 0.02^2), about 0.3007 m, long. A dead straight
        // limb would not define a bend plane.
        lower->SetLocalPosition({0, -0.3f, 0.02f});
        hand->SetLocalPosition({0, -0.3f, -0.02f});
    }
    float Length(const Vector3& a, const Vector3& b) { return Vec3::Distance(a, b); }
};
}  // namespace

TEST_F(LimbTest, ReachableTargetsAreReachedWithBoneLengthsKept) {
    // These lie about 0.37 to 0.5 m from the shoulder, within the reach of 0.6 m. Each solve
    // starts from the pose of the one before.
    const Vector3 targets[] = {
        {0, 1.2f, 0.4f}, {0.3f, 1.6f, 0.2f}, {0, 1.1f, 0}, {-0.2f, 1.9f, -0.1f}};
    float l1 = Length(upper->position(), lower->position());
    float l2 = Length(lower->position(), hand->position());
    for (const Vector3& t : targets) {
        SCOPED_TRACE(Vec3::ToString(t));
        // The two numbers after the rotation are the position and rotation weights. With the
        // latter at zero the identity goal has no effect, and the null pointer means no bend goal.
        TwoBoneIK::Apply(upper, lower, hand, t, Quat::identity, 1.f, 0.f, nullptr);
        EXPECT_LT(Vec3::Distance(hand->position(), t), 1e-3f);
        EXPECT_NEAR(Length(upper->position(), lower->position()), l1, 1e-4f);
        EXPECT_NEAR(Length(lower->position(), hand->position()), l2, 1e-4f);
    }
}

TEST_F(LimbTest, UnreachableTargetStraightensTheLimbTowardIt) {
    // About 2.7 m from the shoulder, far beyond the limb's reach.
    Vector3 target(2.f, 3.f, 1.f);
    TwoBoneIK::Apply(upper, lower, hand, target, Quat::identity, 1.f, 0.f, nullptr);
    Vector3 toTarget = Vec3::Normalized(target - upper->position());
    EXPECT_LT(Vec3::Angle(hand->position() - upper->position(), toTarget), 0.5f);
    EXPECT_LT(Vec3::Angle(lower->position() - upper->position(), toTarget), 0.5f);
    // Straight: the reach is the sum of the bones.
    EXPECT_NEAR(Vec3::Distance(upper->position(), hand->position()), 0.6f, 2e-3f);
}

TEST_F(LimbTest, ElbowBendsTowardTheBendGoal) {
    Vector3 target(0, 1.5f, 0.4f);
    for (float side : {-1.f, 1.f}) {
        // The hint lies straight to the side of the midpoint between shoulder and target. The
        // second pass asks for the opposite side, so it has to overcome the bend left by the
        // first.
        Vector3 hint(side, 1.5f, 0.2f);
        TwoBoneIK::Apply(upper, lower, hand, target, Quat::identity, 1.f, 0.f, &hint);
        EXPECT_LT(Vec3::Distance(hand->position(), target), 1e-3f);
        // With the hand 0.4 m away, the elbow stands sqrt(0.3007^2 - 0.2^2), about 0.22 m, off the
        // line to it.
        EXPECT_GT(lower->position().x * side, 0.1f);
    }
}

TEST_F(LimbTest, WeightsBlendPositionAndRotation) {
    Vector3 start = hand->position();
    Vector3 target(0, 1.3f, 0.4f);
    Quaternion goalRot = Quat::Euler(0, 90, 0);
    TwoBoneIK::Apply(upper, lower, hand, target, goalRot, 0.5f, 1.f, nullptr);
    // Half weight aims at the midpoint of (0, 0.9, 0) and (0, 1.3, 0.4), which is (0, 1.1, 0.2).
    // The full rotation weight acts independently of it.
    EXPECT_LT(Vec3::Distance(hand->position(), (start + target) * 0.5f), 1e-3f);
    EXPECT_LT(Quat::Angle(hand->rotation(), goalRot), 0.1f);
    Vector3 before = hand->position();
    TwoBoneIK::Apply(upper, lower, hand, target, goalRot, 0.f, 0.f, nullptr);
    EXPECT_EQ(hand->position(), before);
}

TEST_F(LimbTest, ComponentSolvesEachFrameOnlyWhileEnabled) {
    GameObject* goal = GameObject::Create("Goal");
    goal->transform()->SetPosition({0.1f, 1.3f, 0.35f});
    auto* ik = body->AddComponent<LimbIK>();
    ik->solver.bone1 = upper;
    ik->solver.bone2 = lower;
    ik->solver.bone3 = hand;
    ik->solver.target = goal->transform();
    rt.RunFrames(1);
    EXPECT_LT(Vec3::Distance(hand->position(), goal->transform()->position()), 1e-3f);

    ik->SetEnabled(false);
    goal->transform()->SetPosition({-0.1f, 1.2f, 0.3f});
    rt.RunFrames(2);
    // The goal moved by about 0.23 m, so a hand that stayed behind is well outside this limit.
    EXPECT_GT(Vec3::Distance(hand->position(), goal->transform()->position()), 0.05f);
    // Solving by hand works while the component is disabled.
    ik->solver.Update();
    EXPECT_LT(Vec3::Distance(hand->position(), goal->transform()->position()), 1e-3f);
}

TEST_F(LimbTest, MissingBonesDoNothing) {
    IKSolverLimb solver;
    // bone2 stays null, which alone must make the solver invalid.
    solver.bone1 = upper;
    solver.bone3 = hand;
    solver.IKPosition = {1, 1, 1};
    Vector3 before = hand->position();
    solver.Update();
    EXPECT_FALSE(solver.IsValid());
    EXPECT_EQ(hand->position(), before);
    // The static function is called directly, so it has to refuse a null bone itself and not rely
    // on the solver's check.
    TwoBoneIK::Apply(nullptr, lower, hand, {1, 1, 1}, Quat::identity, 1.f, 1.f, nullptr);
    EXPECT_EQ(hand->position(), before);
}
