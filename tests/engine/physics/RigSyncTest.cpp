// An animated rig: a body whose parts move every step. Its bounds must match what the library
// computes from the same parts, and queries between steps must see each part where it is.
#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"

namespace {
struct RigSyncTest : PhysicsFixture {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<GameObject*> parts;

    void SetUp() override {
        root = GameObject::Create("rig");
        body = root->AddComponent<Rigidbody>();
        body->isKinematic = true;
        Transform* parent = root->transform();
        for (int i = 0; i < 6; ++i) {
            GameObject* part = GameObject::Create("part", parent);
            part->transform()->SetLocalPosition({0.1f * float(i), 0.3f, 0.05f});
            part->transform()->SetLocalRotation(Quat::Euler(10.f * float(i), 0, 0));
            if (i % 2)
                part->AddComponent<BoxCollider>()->size = {0.2f, 0.3f + 0.1f * float(i), 0.2f};
            else
                part->AddComponent<CapsuleCollider>()->radius = 0.1f;
            parts.push_back(part);
            parent = part->transform();  // a chain, like a limb
        }
    }
    const btRigidBody* BulletBody() const {
        auto& objects = physics->dynamicsWorld()->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (objects[i]->getUserPointer() == body) return btRigidBody::upcast(objects[i]);
        return nullptr;
    }
};

void ExpectSame(const btVector3& a, const btVector3& b, const char* what, int round) {
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a[k], b[k]) << what << " axis " << k << " round " << round;
}

TEST_F(RigSyncTest, BoundsMatchTheLibrarysOwnAfterEveryPose) {
    for (int round = 0; round < 12; ++round) {
        // Pose the chain (some rounds also move the root or drop and restore a part).
        for (size_t i = 0; i < parts.size(); ++i)
            parts[i]->transform()->SetLocalRotation(
                Quat::Euler(7.f * float(round + int(i)), 13.f * float(round), 0));
        if (round % 3 == 0) root->transform()->SetPosition({float(round), 0, 0});
        if (round == 4) parts[3]->GetComponent<BoxCollider>()->SetEnabled(false);
        if (round == 8) parts[3]->GetComponent<BoxCollider>()->SetEnabled(true);
        if (round % 2) Steps(1);
        Physics::SyncTransforms();
        const btRigidBody* rb = BulletBody();
        ASSERT_NE(rb, nullptr);
        auto* compound = static_cast<const btCompoundShape*>(rb->getCollisionShape());
        btCompoundShape raw(false);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            raw.addChildShape(compound->getChildTransform(i),
                              const_cast<btCollisionShape*>(compound->getChildShape(i)));
        raw.recalculateLocalAabb();
        btTransform identity = btTransform::getIdentity();
        btVector3 mn, mx, rawMn, rawMx;
        compound->getAabb(identity, mn, mx);
        raw.getAabb(identity, rawMn, rawMx);
        ExpectSame(mn, rawMn, "min", round);
        ExpectSame(mx, rawMx, "max", round);
    }
}

TEST_F(RigSyncTest, QueriesBetweenStepsSeeMovedParts) {
    Steps(1);
    GameObject* hand = parts.back();
    for (Vector3 to : {Vector3(30, 0, 0), Vector3(-30, 5, 10), Vector3(0, 40, 0)}) {
        // Far outside the body's previous bounds, with no step in between.
        hand->transform()->SetPosition(to);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(to + Vector3(0, 0, -10), Vec3::forward, hit, 20.f));
        EXPECT_EQ(hit.collider->gameObject(), hand);
        EXPECT_EQ(hit.rigidbody, body);
    }
    // The root carries every part along.
    root->transform()->SetPosition({0, -50, 0});
    Vector3 at = hand->transform()->position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 0, -10), Vec3::forward, hit, 20.f));
    EXPECT_EQ(hit.collider->gameObject(), hand);
}
}  // namespace
