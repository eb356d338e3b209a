// World-pose change tracking: versions, stale marks and listeners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {
// Moves small hierarchies and checks what must follow: a transform's world version, the calls to a
// change listener, and world-to-local conversion under scale. A move above a transform marks its
// world pose stale until it is read again, so whether a read falls between two moves decides how
// often the listener is told. The listener has no context argument and therefore writes to this
// list shared by the whole file, which has to be cleared before calls are counted.
std::vector<Transform*> told;
void Listener(Transform* t) {
    told.push_back(t);
}
}  // namespace

TEST(TransformChangeTest, VersionsFollowEveryAncestorAndNeverRepeatAfterReparenting) {
    Runtime rt;
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    Transform* c = GameObject::Create("c", b)->transform();
    Transform* other = GameObject::Create("other")->transform();
    uint64_t v0 = c->worldVersion();
    a->SetLocalPosition({1, 0, 0});
    uint64_t v1 = c->worldVersion();
    EXPECT_GT(v1, v0);
    // Unread since the last move: the second move still changes the version.
    a->SetLocalPosition({2, 0, 0});
    uint64_t v2 = c->worldVersion();
    EXPECT_GT(v2, v1);
    EXPECT_EQ(c->position(), Vector3(2, 0, 0));
    c->SetParent(other);
    // The new parent has a history of its own, yet the version must still rise above the last one
    // seen, even though the position stays the same.
    EXPECT_GT(c->worldVersion(), v2);
    EXPECT_EQ(c->position(), Vector3(2, 0, 0));
}

TEST(TransformChangeTest, ListenersHearTheFirstChangeAfterEachRead) {
    Runtime rt;
    Transform::SetChangeListener(7, &Listener);
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child", root)->transform();
    // Bit 7 matches the slot the listener was set in. The root leaves its mask alone, so its own
    // moves do not show up in the counts.
    child->listenerMask = 1u << 7;
    (void)child->position();
    // The read above made the child's pose current, so the next move of the root counts as a first
    // change; clearing drops calls from the setup.
    told.clear();
    root->SetLocalPosition({1, 0, 0});
    root->SetLocalPosition({2, 0, 0});  // the child's pose was not read in between
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(child->position(), Vector3(2, 0, 0));
    root->SetLocalPosition({3, 0, 0});
    EXPECT_EQ(told.size(), 2u);
    // Its own changes are always told.
    child->SetLocalPosition({0, 1, 0});
    child->SetLocalPosition({0, 2, 0});
    // Two own changes with no read between them add two calls to the earlier two.
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(child->position(), Vector3(3, 2, 0));
    // The listener slot is static and outlasts this Runtime, so it is emptied for later tests.
    Transform::SetChangeListener(7, nullptr);
}

// World-to-local turns take a shortcut while nothing above is scaled; the same hierarchy goes
// in and out of scale so that a stale shortcut would show.
TEST(TransformChangeTest, WorldToLocalFollowsScaleChangesAnywhereAbove) {
    Runtime rt;
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid", root)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    root->SetLocalPosition({3, 1, -2});
    root->SetLocalRotation(Quat::Euler(10, 40, 0));
    mid->SetLocalPosition({0, 2, 1});
    mid->SetLocalRotation(Quat::Euler(0, -25, 15));
    struct Case {
        Vector3 rootScale, midScale;
    };
    // The unscaled cases return after scaled ones on purpose. A root scale of (0.5, 1, 2) above a
    // turned child also shears, which no single rotation and scale can express.
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}},    {{2, 2, 2}, {1, 1, 1}},    {{1, 1, 1}, {1, 1, 1}},
        {{1, 1, 1}, {1, 3, 0.5f}}, {{0.5f, 1, 2}, {1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}},
    };
    const Vector3 world(4, -1, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "root scale " << c.rootScale.x << "," << c.rootScale.y
                                        << "," << c.rootScale.z << " mid scale " << c.midScale.x
                                        << "," << c.midScale.y << "," << c.midScale.z);
        root->SetLocalScale(c.rootScale);
        mid->SetLocalScale(c.midScale);
        const Vector3 local = mid->InverseTransformPoint(world);
        const Vector3 back = mid->TransformPoint(local);
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
        EXPECT_NEAR(back.z, world.z, 1e-4f);
        leaf->SetPosition(world);
        EXPECT_NEAR(Vec3::Distance(leaf->position(), world), 0.f, 1e-4f);
    }
}
