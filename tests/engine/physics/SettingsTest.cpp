// Physics settings belong to one run: a run that changes them leaves the next at the defaults.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "support/LogCapture.h"

namespace {
// Height a fresh body dropped from 10 m has after one second of steps in this run.
float HeightAfterOneSecond(PhysicsSystem& physics) {
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({0, 10, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i) physics.PhysicsStep(0.02f);
    return crate->transform()->position().y;
}

TEST(PhysicsSettingsTest, ChangesInOneRunAreGoneInTheNext) {
    {
        Runtime rt;
        PhysicsSystem* physics = PhysicsSystem::Install(rt);
        Physics::gravity = Vector3(0, 5, 0);
        Physics::queriesHitTriggers = false;
        Vector3 g = Physics::gravity;
        EXPECT_EQ(g, Vector3(0, 5, 0));
        EXPECT_FALSE(Physics::queriesHitTriggers);
        EXPECT_GT(HeightAfterOneSecond(*physics), 10.f);  // the setting reaches the world
    }
    {
        Runtime rt;
        PhysicsSystem* physics = PhysicsSystem::Install(rt);
        Vector3 g = Physics::gravity;
        EXPECT_EQ(g, Physics::DefaultGravity);
        EXPECT_TRUE(Physics::queriesHitTriggers);
        EXPECT_LT(HeightAfterOneSecond(*physics), 6.f);
    }
}

// Reads the defaults, and drops writes with a warning, wherever no physics system runs.
void ExpectDefaultsAndDroppedWrites() {
    LogCapture log;
    Physics::gravity = Vector3(1, 2, 3);
    Physics::queriesHitTriggers = false;
    Vector3 g = Physics::gravity;
    EXPECT_EQ(g, Physics::DefaultGravity);
    EXPECT_TRUE(Physics::queriesHitTriggers);
    EXPECT_TRUE(log.Contains("Physics.gravity set with no physics system running"));
    EXPECT_TRUE(log.Contains("Physics.queriesHitTriggers set with no physics system running"));
}

TEST(PhysicsSettingsTest, WithoutPhysicsSystemReadsDefaultsAndDropsWrites) {
    ExpectDefaultsAndDroppedWrites();  // no run at all
    Runtime rt;
    ExpectDefaultsAndDroppedWrites();  // a run without physics
    // Installing the system afterwards starts from the defaults too.
    PhysicsSystem::Install(rt);
    Vector3 g = Physics::gravity;
    EXPECT_EQ(g, Physics::DefaultGravity);
    EXPECT_TRUE(Physics::queriesHitTriggers);
}
}  // namespace
