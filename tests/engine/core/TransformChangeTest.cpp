// World-pose change tracking: versions, stale marks and listeners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {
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
    EXPECT_GT(c->worldVersion(), v2);
    EXPECT_EQ(c->position(), Vector3(2, 0, 0));
}

TEST(TransformChangeTest, ListenersHearTheFirstChangeAfterEachRead) {
    Runtime rt;
    Transform::SetChangeListener(7, &Listener);
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child", root)->transform();
    child->listenerMask = 1u << 7;
    (void)child->position();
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
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(child->position(), Vector3(3, 2, 0));
    Transform::SetChangeListener(7, nullptr);
}
