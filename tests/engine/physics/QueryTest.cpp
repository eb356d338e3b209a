// Rays, sphere casts and overlaps against known geometry.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"

namespace {
using QueryTest = PhysicsFixture;
// The raw library's vector type for a point (the service keeps its own conversions inside).
btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

// Each ray starts at y = 50 over the field and drops straight down, so the height it finds can be
// compared with SampleHeight at the same x and z. The field has 9 samples 2 m apart from -8, so it
// spans -8 to 8 on both axes.
TEST_F(QueryTest, RayDownOntoHeightfieldReturnsItsHeight) {
    // A ramp on the left half (flat cells, so every point of a cell is on one plane) and
    // bumps on the right, sampled at grid points and on grid lines between them.
    auto field = MakeField(9, 2.f, {-8, 1, -8}, [](int x, int z) {
        // World x = -8 + 2 * ix, so the ramp covers x <= 0. The bumps are probed only on samples
        // and grid lines, where the height is linear between two samples however the cell is split
        // into triangles. Example: (3, 4) lies midway between samples (5, 6) and (6, 6), with
        // values 53 % 5 * 0.8 = 2.4 and 60 % 5 * 0.8 = 0, so the value there is 1.2.
        return x <= 4 ? 0.5f * float(x) + 0.25f * float(z) : float((x * 7 + z * 3) % 5) * 0.8f;
    });
    GameObject* g = GameObject::Create("terrain");
    g->AddComponent<TerrainCollider>()->terrainData = field;
    struct Case {
        float x, z;
    } cases[] = {
        {-8, -8}, {-6, -4}, {-5.3f, -3.1f}, {-1.5f, 2.5f}, {-7.9f, 7.9f},  // ramp: anywhere
        {2, 2},   {4, -6},  {6, 6},         {3, 4},        {6, -1},  // bumps: samples, grid lines
    };
    for (auto c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 50, c.z}, Vec3::down, hit)) << c.x << "," << c.z;
        EXPECT_NEAR(hit.point.y, field->SampleHeight(c.x, c.z), 1e-3f) << c.x << "," << c.z;
        // The ray is vertical, so the distance is simply the drop from 50 to the surface.
        EXPECT_NEAR(hit.distance, 50.f - hit.point.y, 1e-3f);
        EXPECT_EQ(hit.collider, g->GetComponent<TerrainCollider>());
        EXPECT_GT(hit.normal.y, 0.f);
    }
    EXPECT_FALSE(Physics::Raycast({20, 50, 0}, Vec3::down));  // beside the field
}

// The wall is 1 m thick and centred at z = 10, so its near face is at z = 9.5. All the expected
// distances here follow from that.
TEST_F(QueryTest, RayDirectionIsNormalisedAndZeroFindsNothing) {
    Box("wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    // The direction is 7 long, yet the distance must come back as 9.5 metres and not as 9.5 / 7,
    // about 1.36 direction lengths. The limit of 20 is in metres too.
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 7}, hit, 20.f));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Vec3::zero, {0, 0, 1}, 9.f));  // too short
    EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::zero, hit));
    EXPECT_TRUE(Physics::Raycast(Ray(Vec3::zero, {0, 0, 2}), hit));
    RaycastHit line;
    EXPECT_TRUE(Physics::Linecast(Vec3::zero, {0, 0, 20}, line));
    EXPECT_NEAR(line.distance, 9.5f, 1e-3f);
    // The second argument of a linecast is an end point, not a direction, so this segment stops
    // half a metre short of the wall.
    EXPECT_FALSE(Physics::Linecast(Vec3::zero, {0, 0, 9}, line));
}

// The block spans z 9 to 11 and x -1 to 1. The reported distance is how far the sphere's centre
// travels, 9 - 0.5 = 8.5, while the hit point lies on the face itself at z = 9.
TEST_F(QueryTest, SphereCastOntoBox) {
    Box("block", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.5f, 0, 0}, 0.5f, Vec3::forward, hit, 50.f));
    EXPECT_NEAR(hit.distance, 8.5f, 2e-3f);
    EXPECT_NEAR(hit.point.z, 9.f, 2e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // Passing beside the box's edge only grazes it within the radius.
    EXPECT_TRUE(Physics::SphereCast({1.4f, 0, 0}, 0.5f, Vec3::forward, hit, 50.f));
    // The side of the block is at x = 1. At x = 1.4 the gap of 0.4 is less than the radius and the
    // sphere touches; at 1.6 the gap of 0.6 lets it pass.
    EXPECT_FALSE(Physics::SphereCast({1.6f, 0, 0}, 0.5f, Vec3::forward, hit, 50.f));
}

TEST_F(QueryTest, SphereCastStartingInsideHitsAtZero) {
    GameObject* b = Box("block", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    // The sphere's lowest point is at 1.2 - 0.5 = 0.7, below the block's top at y = 1. The cast
    // moves up and away, so the hit can only come from the overlap at the start.
    ASSERT_TRUE(Physics::SphereCast({0, 1.2f, 0}, 0.5f, Vec3::up, hit, 10.f));
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_EQ(hit.collider, b->GetComponent<BoxCollider>());
    // The same over terrain.
    auto field = MakeField(5, 1.f, {10, 0, 0}, [](int, int) { return 0.f; });
    GameObject* t = GameObject::Create("terrain");
    t->AddComponent<TerrainCollider>()->terrainData = field;
    // The flat field covers x 10 to 14 and z 0 to 4 at height 0. The sphere starts over its middle
    // and reaches down to y = -0.2.
    ASSERT_TRUE(Physics::SphereCast({12, 0.3f, 2}, 0.5f, Vec3::up, hit, 10.f));
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_EQ(hit.collider, t->GetComponent<TerrainCollider>());
}

// A shooter's sweep that starts inside its own body (a capsule and a child box on one
// rigid body) passes through every collider of that body, and only of that body.
TEST_F(QueryTest, SphereCastIgnoringABodyPassesThroughItsColliders) {
    GameObject* shooter = GameObject::Create("shooter");
    auto* capsule = shooter->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    auto* body = shooter->AddComponent<Rigidbody>();
    body->isKinematic = true;
    // The shooter is at the origin without rotation, so the arm has the same position in world
    // space as relative to its parent. It spans z 0.2 to 0.8.
    GameObject* arm = Box("arm", {0, 0, 0.5f}, {0.2f, 0.2f, 0.6f});
    arm->transform()->SetParent(shooter->transform());
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 0, 5});
    other->AddComponent<SphereCollider>()->radius = 0.5f;
    other->AddComponent<Rigidbody>()->isKinematic = true;
    Box("wall", {0, 0, 10}, {4, 4, 1});

    RaycastHit hit;
    // Control cast with nothing ignored. The sphere spans z -0.15 to 0.35 at its start,
    // overlapping both the capsule and the arm, so it must stop at distance 0 on the shooter's own
    // body.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0.1f}, 0.25f, Vec3::forward, hit, 40.f));
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_EQ(hit.rigidbody, body);

    ASSERT_TRUE(Physics::SphereCast({0, 0, 0.1f}, 0.25f, Vec3::forward, hit, 40.f,
                                    Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::UseGlobal, body));
    // The other object also has a kinematic body, so this shows that just the given body is
    // skipped, not kinematic bodies in general. Its sphere's near side is at 5 - 0.5 = 4.5.
    EXPECT_EQ(hit.collider->gameObject(), other);
    EXPECT_NEAR(hit.point.z, 4.5f, 2e-3f);

    // With the other object inactive the sweep goes on to the wall, which has a collider but no
    // Rigidbody: ignoring a body must not drop colliders that have none.
    other->SetActive(false);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0.1f}, 0.25f, Vec3::forward, hit, 40.f,
                                    Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::UseGlobal, body));
    EXPECT_EQ(hit.collider->gameObject()->name, "wall");
    EXPECT_NEAR(hit.point.z, 9.5f, 2e-3f);
}

// The sphere cast's own terrain sweep against Bullet's sweep over the whole heightfield.
TEST_F(QueryTest, SphereCastOnTerrainMatchesNaiveSweep) {
    // The fixed seed gives the same terrain and casts on each run, so a failing cast number can be
    // reproduced.
    RandomSource rnd(7);
    auto field = MakeField(33, 2.f, {-32, -3, -32}, [&](int, int) { return rnd.Range(0.f, 6.f); });
    GameObject* g = GameObject::Create("terrain");
    g->AddComponent<TerrainCollider>()->terrainData = field;

    // The reference: Bullet alone, sweeping the same heights.
    float mn = *std::min_element(field->heights.begin(), field->heights.end());
    float mx = *std::max_element(field->heights.begin(), field->heights.end());
    // Bullet keeps a pointer to the heights and does not copy them, so the field must outlive this
    // shape.
    btHeightfieldTerrainShape shape(33, 33, field->heights.data(), mn, mx, 1, false);
    // Bullet spaces the samples 1 unit apart, so x and z are scaled by the 2 m cell size. The
    // heights are already in metres.
    shape.setLocalScaling(btVector3(2, 1, 2));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCollisionObject obj;
    obj.setCollisionShape(&shape);
    // Bullet centres a heightfield on the middle of its grid and of its height range, so the shape
    // has to be raised by half of mn + mx to undo that. With mn = 0 and mx = 6, a sample of 6 sits
    // at local 3, the shift is -3 + 3 = 0, and it ends at y = 3, which is the origin's -3 plus 6.
    // In x and z the field already runs from -32 to 32.
    obj.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(0, -3 + 0.5f * (mn + mx), 0)));
    world.addCollisionObject(&obj);

    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        // The terrain reaches at most y = 3 and the radius is at most 1, so from y = 4 upwards no
        // cast starts sunk into the ground. Starts inside are covered by
        // SphereCastStartingInsideHitsAtZero.
        Vector3 from(rnd.Range(-30.f, 30.f), rnd.Range(4.f, 12.f), rnd.Range(-30.f, 30.f));
        Vector3 dir = Vec3::Normalized(
            Vector3(rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 0.1f), rnd.Range(-1.f, 1.f)));
        float radius = rnd.Range(0.1f, 1.f), length = 40.f;
        btSphereShape sphere(radius);
        btCollisionWorld::ClosestConvexResultCallback ref(ToBt(from), ToBt(from + dir * length));
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                              btTransform(btQuaternion::getIdentity(), ToBt(from + dir * length)),
                              ref);
        RaycastHit hit;
        bool ours = Physics::SphereCast(from, radius, dir, hit, length);
        ASSERT_EQ(ours, ref.hasHit()) << "cast " << i;
        if (!ours) continue;
        ++hits;
        // Bullet reports a fraction of the sweep, so 0.25 would mean 10 m of the 40 m length.
        EXPECT_NEAR(hit.distance, ref.m_closestHitFraction * length, 0.01f) << "cast " << i;
        // At the moment of contact the hit point must lie on the sphere's surface, one radius from
        // its centre.
        Vector3 center = from + dir * hit.distance;
        EXPECT_NEAR(Vec3::Distance(center, hit.point), radius, 0.01f) << "cast " << i;
    }
    // Casts that miss in both sweeps skip the distance checks, so this makes sure that enough of
    // the 200 really compared a hit.
    EXPECT_GT(hits, 100);
}
}  // namespace
