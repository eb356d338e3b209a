// Rigid bodies: forces, kinematic switching, removal at run time, sleeping.
#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"

namespace {
// Physics is stepped a known number of 0.02 s steps, and body velocity and position are compared
// with values worked out by hand. Floating gives a box body with gravity off, so each test turns
// on just the effect it measures. Forces and velocities take effect in Steps, which also writes
// the result back to the transform. The later tests change a body between steps, by switching,
// waking, removing or teleporting it, and check what the next step makes of it.
struct DynamicsTest : PhysicsFixture {
    Rigidbody* Floating(const char* name, Vector3 pos, float mass) {
        GameObject* g = Box(name, pos);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = false;
        return rb;
    }
};

TEST_F(DynamicsTest, AddForceModesChangeVelocityByTheExpectedAmountInOneStep) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 input;
        Vector3 expected;  // velocity after one 0.02 s step
    } cases[] = {
        {ForceMode::Force, 2.f, {10, 0, 0}, {0.1f, 0, 0}},         // F/m * dt
        {ForceMode::Acceleration, 2.f, {0, 5, 0}, {0, 0.1f, 0}},   // a * dt
        {ForceMode::Impulse, 2.f, {0, 0, 3}, {0, 0, 1.5f}},        // I/m
        {ForceMode::VelocityChange, 2.f, {1, -2, 0}, {1, -2, 0}},  // as given
    };
    float x = 0;
    for (auto c : cases) {
        // Earlier bodies stay in the world, so each new one goes 10 further along x (10, 20, 30,
        // 40) to keep them from touching.
        Rigidbody* rb = Floating("body", {x += 10, 50, 0}, c.mass);
        rb->AddForce(c.input, c.mode);
        Steps(1);
        Vector3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << int(c.mode);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << int(c.mode);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << int(c.mode);
        Steps(1);  // forces last one step only; velocity changes stay
        // A force still acting in the second step would show here: the first case would read 0.2
        // instead of 0.1.
        EXPECT_NEAR(Vec3::Distance(rb->velocity(), v), 0.f, 1e-4f) << int(c.mode);
    }
}

TEST_F(DynamicsTest, GravityDragAndConstraints) {
    Rigidbody* falling = Floating("falling", {0, 50, 0}, 1.f);
    falling->useGravity = true;
    Steps(1);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_LT(falling->transform()->position().y, 50.f);  // written back to the transform

    Rigidbody* dragged = Floating("dragged", {10, 50, 0}, 1.f);
    dragged->drag = 2.f;
    dragged->SetVelocity({10, 0, 0});
    Steps(1);
    // Drag divides the velocity, 10 / 1.04 = 9.615. Multiplying by 1 - 2 * 0.02 would give 9.6,
    // which the tolerance rejects.
    EXPECT_NEAR(dragged->velocity().x, 10.f / (1.f + 2.f * 0.02f), 1e-3f);

    Rigidbody* frozen = Floating("frozen", {20, 50, 0}, 1.f);
    frozen->constraints =
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    // Gravity stays on so that the frozen axis has something to resist, while the push along x
    // shows that the other axes still move.
    frozen->useGravity = true;
    frozen->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_NEAR(frozen->transform()->position().y, 50.f, 1e-4f);
    EXPECT_GT(frozen->transform()->position().x, 20.f);
}

TEST_F(DynamicsTest, KinematicSwitchingAtRunTime) {
    Rigidbody* rb = Floating("body", {0, 10, 0}, 1.f);
    // With gravity on, a body that holds its height for ten steps must be held by the kinematic
    // switch.
    rb->useGravity = true;
    rb->SetKinematic(true);
    Steps(10);
    EXPECT_NEAR(rb->transform()->position().y, 10.f, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vec3::zero);
    // If it counted, this impulse on a mass of 1 would give 100 m/s and lift the body 2 units in
    // the next step.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().y, 10.f, 1e-5f);
    // Kinematic bodies follow MovePosition and push dynamic ones.
    rb->MovePosition({0, 12, 0});
    // The body reports its target at once; the transform follows after the step.
    EXPECT_EQ(rb->position(), Vector3(0, 12, 0));
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().y, 12.f, 1e-5f);
    // The field alone is read at the next step.
    rb->isKinematic = false;
    Steps(1);
    EXPECT_LT(rb->transform()->position().y, 12.f);
    EXPECT_LT(rb->velocity().y, 0.f);
}

TEST_F(DynamicsTest, RestingBodySleepsAndWakesWhenPushed) {
    Ground();
    GameObject* crate = Box("crate", {0, 0.5f, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    // 200 steps are 4 seconds, time enough for the crate to settle and fall asleep.
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // The push wakes the body at the call, before any step runs.
    EXPECT_FALSE(rb->IsSleeping());
    Steps(1);
    // 5 m/s for one step lifts the crate by about 0.1, less a little gravity, to about 0.596.
    EXPECT_GT(crate->transform()->position().y, 0.55f);
    // Taking the ground away wakes what sleeps on it.
    Steps(300);
    ASSERT_TRUE(rb->IsSleeping());
    GameObject::Find("ground")->SetActive(false);
    Steps(5);
    EXPECT_FALSE(rb->IsSleeping());
    // Speed is updated before position, so five steps of free fall drop it 9.81 * 0.0004 *
    // (1+2+3+4+5) = 0.059, from 0.5 to about 0.441.
    EXPECT_LT(crate->transform()->position().y, 0.45f);
}

TEST_F(DynamicsTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    GameObject* g = Box("crate", {0, 20, 0});
    auto* rb = g->AddComponent<Rigidbody>();
    GameObject* child = Ball("lamp", {0, 22, 0});
    child->transform()->SetParent(g->transform());
    Steps(10);
    float y = g->transform()->position().y;
    EXPECT_LT(y, 20.f);
    RaycastHit hit;
    // From above the ray meets the lamp first, and the hit still names the body on its parent.
    ASSERT_TRUE(Physics::Raycast({0, 40, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    Destroy(rb);
    // Destroy takes effect at the end of a frame, so steps alone would leave the body in place.
    rt.RunFrame();
    Steps(10);
    EXPECT_EQ(g->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(g->transform()->position().y, y);  // no longer falls
    ASSERT_TRUE(Physics::Raycast({0, 40, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.collider->name(), "lamp");
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Without a body the hit gives the collider's own transform, here the child's and not the
    // crate's.
    EXPECT_EQ(hit.transform, child->transform());
    // The lamp hides the crate from above, so a second ray from below shows that the crate's
    // collider is still there too.
    ASSERT_TRUE(Physics::Raycast({0, -40, 0}, Vec3::up, hit));
    EXPECT_EQ(hit.collider->name(), "crate");
    // A new body takes the colliders back.
    auto* again = g->AddComponent<Rigidbody>();
    Steps(5);
    EXPECT_LT(g->transform()->position().y, y);
    ASSERT_TRUE(Physics::Raycast({0, 40, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.rigidbody, again);
}

TEST_F(DynamicsTest, TeleportingTheTransformMovesTheBody) {
    Rigidbody* rb = Floating("body", {0, 10, 0}, 1.f);
    rb->SetVelocity({1, 0, 0});
    rb->transform()->SetPosition({100, 10, 0});
    EXPECT_EQ(rb->position(), Vector3(100, 10, 0));
    Steps(1);
    // The teleport keeps the velocity: 1 m/s for one 0.02 s step carries the body on from 100 to
    // 100.02.
    EXPECT_NEAR(rb->transform()->position().x, 100.02f, 1e-4f);
}
}  // namespace
