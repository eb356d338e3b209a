// What queries see: triggers by option, layers by mask, and only live, enabled colliders.
#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"
#include "support/LogCapture.h"

namespace {
using FilterTest = PhysicsFixture;

// Rows of colliders, mostly along +Z, are probed with rays, sphere casts and overlap checks, and
// the nearest hit's name or distance shows what a query saw. Changes to transforms, collider
// fields and enabled state reach the next query without a physics step. Destroy needs a frame to
// take effect, while DestroyImmediate does not. Steps are run just in the sleeping test, where the
// simulation itself is at issue. The global trigger option is shared by all tests, so the one that
// changes it sets it back.
TEST_F(FilterTest, TriggerOptionDecidesWhetherTriggersAreHit) {
    GameObject* zone = Box("zone", {0, 0, 5});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* wall = Box("wall", {0, 0, 10});
    struct Case {
        QueryTriggerInteraction q;
        bool global;
        const char* expected;
    } cases[] = {
        {QueryTriggerInteraction::Ignore, true, "wall"},
        {QueryTriggerInteraction::Collide, false, "zone"},
        {QueryTriggerInteraction::UseGlobal, true, "zone"},
        {QueryTriggerInteraction::UseGlobal, false, "wall"},
        {QueryTriggerInteraction::Ignore, false, "wall"},
        {QueryTriggerInteraction::Collide, true, "zone"},
    };
    for (auto c : cases) {
        // The global flag counts under UseGlobal alone. Ignore and Collide are each run with both
        // values to show that they override it.
        Physics::queriesHitTriggers = c.global;
        RaycastHit ray, sphere;
        ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, ray, 50.f,
                                     Physics::DefaultRaycastLayers, c.q));
        ASSERT_TRUE(Physics::SphereCast(Vec3::zero, 0.2f, Vec3::forward, sphere, 50.f,
                                        Physics::DefaultRaycastLayers, c.q));
        EXPECT_EQ(ray.collider->name(), c.expected) << int(c.q) << " global " << c.global;
        EXPECT_EQ(sphere.collider->name(), c.expected) << int(c.q) << " global " << c.global;
        // The wall is 5 further on, so this small sphere can touch nothing but the zone.
        bool overlapSeesZone = Physics::CheckSphere({0, 0, 5}, 0.2f, Physics::AllLayers, c.q);
        // Made a string so that the text is compared and not the two pointers.
        EXPECT_EQ(overlapSeesZone, std::string(c.expected) == "zone");
    }
    // Left at false, the flag would hide triggers from later tests that use the default option,
    // such as the shrinking zone below.
    Physics::queriesHitTriggers = true;
    // A trigger flag written at run time counts for the very next query.
    zone->GetComponent<BoxCollider>()->isTrigger = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit, 50.f,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "zone");
    (void)wall;
}

TEST_F(FilterTest, LayerMasks) {
    Box("ignored", {0, 0, 3}, Vec3::one, LayerMask::IgnoreRaycastLayer);
    Box("player", {0, 0, 6}, Vec3::one, 8);
    Box("default", {0, 0, 9}, Vec3::one, 0);
    // Clears bit 8 (256) from the default mask, which already leaves out the ignore layer. Of the
    // three boxes, just the one on layer 0 remains.
    const int withoutIgnoreAndPlayer = Physics::DefaultRaycastLayers & ~(1 << 8);
    struct Case {
        int mask;
        const char* expected;
    } cases[] = {
        {Physics::DefaultRaycastLayers, "player"},
        {withoutIgnoreAndPlayer, "default"},
        {Physics::AllLayers, "ignored"},
        {1 << 8, "player"},
        {0, nullptr},
    };
    for (auto c : cases) {
        RaycastHit ray, sphere;
        bool r = Physics::Raycast(Vec3::zero, Vec3::forward, ray, 50.f, c.mask);
        bool s = Physics::SphereCast(Vec3::zero, 0.3f, Vec3::forward, sphere, 50.f, c.mask);
        ASSERT_EQ(r, c.expected != nullptr) << c.mask;
        ASSERT_EQ(s, c.expected != nullptr) << c.mask;
        // A mask of 0 hits nothing, so there is no collider whose name could be read.
        if (!c.expected) continue;
        EXPECT_EQ(ray.collider->name(), c.expected);
        EXPECT_EQ(sphere.collider->name(), c.expected);
    }
    auto all = Physics::RaycastAll(Vec3::zero, Vec3::forward, 50.f, withoutIgnoreAndPlayer);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider->name(), "default");
    auto every = Physics::RaycastAll(Vec3::zero, Vec3::forward, 50.f, Physics::AllLayers);
    ASSERT_EQ(every.size(), 3u);
    // RaycastAll gives its hits from near to far.
    EXPECT_LT(every[0].distance, every[1].distance);
    EXPECT_LT(every[1].distance, every[2].distance);
    // The sphere spans z from 2 to 10 and so reaches all three boxes. The ignored one counts too,
    // because the default mask here, unlike that of the ray, includes its layer.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 6}, 4.f).size(), 3u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 6}, 4.f, 1 << 8).size(), 1u);
}

TEST_F(FilterTest, DestroyedDisabledAndInactiveCollidersAreNotHit) {
    GameObject* a = Box("a", {0, 0, 3});
    GameObject* b = Box("b", {0, 0, 6});
    GameObject* c = Box("c", {0, 0, 9});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "a");
    Destroy(a);
    rt.RunFrame();  // destroys at the end of the frame
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "b");
    // Moved (so waiting for the sync) and destroyed before any query or step saw the move.
    GameObject* d = Box("d", {0, 0, 1});
    d->AddComponent<Rigidbody>()->isKinematic = true;
    // Brings the box into the physics world first, so that the writes below are changes still
    // waiting to be synced.
    Physics::SyncTransforms();
    d->transform()->SetPosition({0, 0, 2});
    d->GetComponent<BoxCollider>()->size = {2, 2, 2};
    // The box would now stand at z from 1 to 3, in front of b. The next query has to drop the
    // pending changes along with the collider and hit b.
    DestroyImmediate(d);
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "b");
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "c");
    // With a destroyed, b's collider disabled and c inactive, nothing is left for the ray.
    c->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    c->SetActive(true);
    b->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "b");
    // Destroys the collider alone. The object b lives on, but the ray passes through its place to
    // c.
    Destroy(b->GetComponent<BoxCollider>());
    rt.RunFrame();
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "c");
}

TEST_F(FilterTest, MovedTransformIsSeenByTheNextQueryWithoutAStep) {
    GameObject* g = Box("mover", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    // The box is 1 deep, so its near face is half a unit before its centre.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    g->transform()->SetPosition({0, 0, 12});
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    // A parent's move carries a child collider along; re-parenting moves it too.
    GameObject* parent = GameObject::Create("parent");
    g->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({0, 0, -4});
    ASSERT_TRUE(Physics::Raycast({0, 0, -20}, Vec3::forward, hit));
    // The local z of 12 under a parent at -4 puts the centre at 8 and the near face at 7.5.
    EXPECT_NEAR(hit.point.z, 7.5f, 1e-3f);
    g->transform()->SetParent(nullptr, false);  // keeps local (0,0,12) as world
    ASSERT_TRUE(Physics::Raycast({0, 0, -20}, Vec3::forward, hit));
    EXPECT_NEAR(hit.point.z, 11.5f, 1e-3f);
    // Scale and size changes, through the setter or a plain field write, count at once.
    g->transform()->SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, -20}, Vec3::forward, hit));
    // Scale 3 makes the half depth 1.5, and 12 - 1.5 = 10.5.
    EXPECT_NEAR(hit.point.z, 10.5f, 1e-3f);
    g->GetComponent<BoxCollider>()->SetSize({1, 1, 2});
    ASSERT_TRUE(Physics::Raycast({0, 0, -20}, Vec3::forward, hit));
    // Size 2 times scale 3 is 6 deep, so the near face is 3 before 12.
    EXPECT_NEAR(hit.point.z, 9.f, 1e-3f);
    g->GetComponent<BoxCollider>()->center = {0, 0, -1};
    ASSERT_TRUE(Physics::Raycast({0, 0, -20}, Vec3::forward, hit));
    // The centre offset is scaled as well: -1 * 3 moves the middle to 9, and the half depth of 3
    // puts the face at 6.
    EXPECT_NEAR(hit.point.z, 6.f, 1e-3f);
}

TEST_F(FilterTest, FieldWritesReachTheNextQuery) {
    // A shrinking zone writes its radius every frame.
    GameObject* zone = Ball("zone", Vec3::zero, 10.f);
    auto* sphere = zone->GetComponent<SphereCollider>();
    sphere->isTrigger = true;
    EXPECT_TRUE(Physics::CheckSphere({8, 0, 0}, 0.1f));
    sphere->radius = 5.f;
    // The probe reaches in to 7.9, within the old radius of 10 but outside the new 5. A shape left
    // at its old size would still be hit.
    EXPECT_FALSE(Physics::CheckSphere({8, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({4, 0, 0}, 0.1f));
    EXPECT_NEAR(sphere->bounds().extents.x, 5.f, 1e-3f);
    // A copy's fields belong to the copy: writing them moves neither shape of the other.
    GameObject* copy = Instantiate(zone, Vector3(40, 0, 0), Quat::identity);
    auto* copied = copy->GetComponent<SphereCollider>();
    copied->radius = 2.f;
    // Written after the copy's radius, so a field still tied to the other object's shape would
    // show in one of the two bounds.
    sphere->radius = 7.f;
    EXPECT_NEAR(copied->bounds().extents.x, 2.f, 1e-3f);
    EXPECT_NEAR(sphere->bounds().extents.x, 7.f, 1e-3f);
    EXPECT_TRUE(copied->isTrigger);
    copied->isTrigger = false;
    EXPECT_TRUE(sphere->isTrigger);
    // With triggers ignored, the copy is found because it is now solid, and the original is missed
    // because it is still a trigger.
    EXPECT_TRUE(Physics::CheckSphere({40, 0, 0}, 0.1f, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(
        Physics::CheckSphere({0, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

// A growing or shrinking mesh (the zone's wall) is met where its current scale puts it,
// by rays and in its bounds, and copies share the mesh's triangle tree safely.
// A static trigger holds nothing up: creating, growing or removing one leaves the bodies
// resting in it asleep, while a static solid taken away wakes them.
TEST_F(FilterTest, StaticTriggersLeaveRestingBodiesAsleep) {
    Ground();
    GameObject* crate = Box("crate", {0, 0.5f, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    GameObject* ring = GameObject::Create("ring");
    auto* mc = ring->AddComponent<MeshCollider>();
    mc->sharedMesh = MeshShapes::Cube();
    mc->isTrigger = true;
    // Each cube is centred on the origin and large enough to enclose the crate, which spans y from
    // 0 to 1. The overlap therefore lasts through growth and shrinkage.
    for (float scale : {4.f, 6.f, 3.f}) {
        ring->transform()->SetLocalScale({scale, scale, scale});
        Steps(1);
        EXPECT_TRUE(rb->IsSleeping()) << scale;
    }
    DestroyImmediate(ring);
    Steps(1);
    EXPECT_TRUE(rb->IsSleeping());
    // This slab is solid and cuts through the crate at y from 0.4 to 0.6. It is the counterpart to
    // the trigger above.
    GameObject* shelf = Box("shelf", {0, 0.5f, 0}, {3, 0.2f, 3});
    // The shelf is present for one step, so its removal takes away a solid that was part of the
    // simulation.
    Steps(1);
    DestroyImmediate(shelf);
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping()) << "a static solid taken away wakes what it touched";
}

TEST_F(FilterTest, RescaledMeshColliderFollowsItsScale) {
    GameObject* g = GameObject::Create("ring");
    auto* mc = g->AddComponent<MeshCollider>();
    mc->sharedMesh = MeshShapes::Cube();
    GameObject* copy = Instantiate(g);
    // Placed at z = 100, out of the way of the rays cast at the original.
    copy->transform()->SetPosition({0, 0, 100});
    // The sizes go up and down, so a shape or bounds kept from an earlier scale would fail in
    // either direction.
    for (float scale : {2.f, 10.f, 4.f, 0.5f}) {
        g->transform()->SetLocalScale({scale, 1, scale});
        EXPECT_NEAR(mc->bounds().extents.x, scale / 2, 1e-3f) << scale;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-20, 0, 0}, Vec3::right, hit)) << scale;
        // The cube reaches 0.5 from its centre, so at scale 10 the ray from -20 meets it at -5.
        EXPECT_NEAR(hit.point.x, -scale / 2, 1e-3f) << scale;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-20, 0, 100}, Vec3::right, hit));
    // The original ended at scale 0.5, which would put the face at -0.25 if the copy followed it.
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f) << "the copy keeps its own scale";
}

TEST_F(FilterTest, BoundsOfScaledRotatedMeshCollider) {
    GameObject* g = GameObject::Create("mesh");
    g->transform()->SetPosition({10, 2, -3});
    g->transform()->SetLocalScale({2, 1, 4});
    g->transform()->SetRotation(Quat::Euler(0, 90, 0));
    auto* mc = g->AddComponent<MeshCollider>();
    mc->sharedMesh = MeshShapes::Cube();
    Bounds b = mc->bounds();
    // Local half size (1, 0.5, 2) turned a quarter about Y: x and z swap.
    EXPECT_NEAR(b.center.x, 10.f, 1e-3f);
    EXPECT_NEAR(b.center.y, 2.f, 1e-3f);
    EXPECT_NEAR(b.center.z, -3.f, 1e-3f);
    EXPECT_NEAR(b.extents.x, 2.f, 1e-3f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-3f);
    EXPECT_NEAR(b.extents.z, 1.f, 1e-3f);
    // At 45 degrees the box's corners set the bounds.
    g->transform()->SetRotation(Quat::Euler(0, 45, 0));
    b = mc->bounds();
    // Half sizes 1 and 2 each add their share along an axis at 45 degrees: 3 * 0.707 = 2.12.
    float diag = (1.f + 2.f) * std::sqrt(0.5f);
    EXPECT_NEAR(b.extents.x, diag, 1e-3f);
    EXPECT_NEAR(b.extents.z, diag, 1e-3f);
    // The ray meets the scaled mesh where the scale puts it.
    g->transform()->SetRotation(Quat::identity);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 2, -20}, Vec3::forward, hit));
    // Unrotated, the half depth is 2, so the near face lies at -3 - 2 = -5.
    EXPECT_NEAR(hit.point.z, -5.f, 1e-3f);
    // A mesh collider without a mesh warns and collides with nothing.
    LogCapture log;
    GameObject* empty = GameObject::Create("empty");
    empty->AddComponent<MeshCollider>();
    // The empty object sits at the origin, where this ray of length 1 ends.
    EXPECT_FALSE(Physics::Raycast({0, 0, -1}, Vec3::forward, 1.f));
    EXPECT_TRUE(log.Contains("MeshCollider on 'empty' has no mesh"));
}

TEST_F(FilterTest, ChildColliderReportsTheParentsRigidbody) {
    GameObject* body = GameObject::Create("body");
    // The body has no collider of its own, so the hit can come from the child alone.
    auto* rb = body->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* limb = GameObject::Create("limb", body->transform());
    limb->transform()->SetLocalPosition({0, 0, 5});
    auto* col = limb->AddComponent<SphereCollider>();
    EXPECT_EQ(col->attachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, col);
    EXPECT_EQ(hit.rigidbody, rb);
    // With a body present, the hit's transform is the body's and not that of the limb that was
    // struck.
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    GameObject* loose = Ball("loose", {0, 0, -5});
    // No rigid body on the object and no parent to supply one gives null.
    EXPECT_EQ(loose->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
}
}  // namespace
