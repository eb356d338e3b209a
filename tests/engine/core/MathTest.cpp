// The axis convention: +X right, +Y up, +Z forward; yaw turns +Z toward +X.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {
// Pins down the axis convention through rotations, angle helpers and a parented transform. Vectors
// are compared per component within a tolerance, since the results pass through floating-point
// trigonometry. Most of the checks are pure math; only the transform test needs a Runtime, because
// it creates objects.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTest, EulerTurnsTheAxesAsDocumented) {
    struct Case {
        Vector3 euler, in, out;
    } cases[] = {
        {{0, 90, 0}, Vec3::forward, Vec3::right},  // yaw 90: +Z to +X
        {{0, -90, 0}, Vec3::forward, Vec3::left},
        {{90, 0, 0}, Vec3::forward, Vec3::down},  // pitch 90 looks down
        {{0, 0, 90}, Vec3::up, Vec3::left},       // roll 90 tips up to -X
        {{0, 180, 0}, Vec3::right, Vec3::left},
    };
    for (auto& c : cases) ExpectNear(Quat::Euler(c.euler) * c.in, c.out);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    // Each pitch is within 90 degrees of level (350 is the same as -10), so the same triple can be
    // expected back. Angles must return in the 0 to 360 form: 350 and 270, not -10 and -90.
    const Vector3 angles[] = {{10, 20, 30}, {350, 45, 5}, {30, 270, 0}, {0, 0, 0}, {80, 120, 200}};
    for (const Vector3& e : angles) {
        Vector3 back = Quat::EulerAngles(Quat::Euler(e));
        ExpectNear(back, e, 1e-2f);
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.05f);
    }
    // Gimbal lock still gives the same rotation.
    Quaternion q = Quat::Euler(90, 30, 40);
    // At pitch 90 yaw and roll turn about the same axis, so many triples describe one rotation.
    // Only the rotations are compared, not the angles.
    EXPECT_LT(Quat::Angle(Quat::Euler(Quat::EulerAngles(q)), q), 0.05f);
}

TEST(MathTest, LookRotationPointsForwardAndKeepsUp) {
    Quaternion q = Quat::LookRotation(Vector3(1, 0, 0));
    ExpectNear(q * Vec3::forward, Vec3::right);
    ExpectNear(q * Vec3::up, Vec3::up);
    ExpectNear(Quat::EulerAngles(q), Vector3(0, 90, 0), 1e-3f);
    Quaternion down = Quat::LookRotation(Vector3(0, -1, 0));  // up parallel to forward
    ExpectNear(down * Vec3::forward, Vec3::down);
    // A zero vector has no direction, and the result is exactly identity.
    EXPECT_EQ(Quat::LookRotation(Vector3(0)), Quat::identity);
}

TEST(MathTest, AnglesAndDeltaAngle) {
    // The short way round: 10 - 350 = -340, plus 360 is 20. The reverse is 340 - 360 = -20.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20, 1e-4);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90, 1e-3);
}

TEST(MathTest, TransformPointsThroughAParentChain) {
    Runtime rt;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quat::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it to (2,
    // 0, 0), and adding 10 gives 12. The inverse undoes these steps backwards.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child->transform()->forward(), Vec3::right);
    // With true the world pose is kept, so the child's local scale of 1 must take over the
    // parent's 2.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
}
