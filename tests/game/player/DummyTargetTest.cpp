// The target dummy takes shots as a bot does: the bot's body capsule, tag and layer, and a
// HealthManager on the rigid body a ray reports, which keeps every hit instead of dying.
#include <gtest/gtest.h>

#include "content/match/BotTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/TargetDummy.h"

// Both tests place a dummy with TargetDummy::Place in a runtime of their own that has physics
// installed first. One compares its collider, tag and layer with those of a freshly built bot, so
// the two cannot drift apart unnoticed. The other casts level rays at it from several heights,
// hands each hit to the HealthManager found through the ray's rigid body, then reads the record
// the dummy kept.
TEST(DummyTargetTest, CarriesTheBotsHitCapsuleOnTheBotsLayer) {
    Runtime rt;
    PhysicsSystem::Install(rt);
    GameObject* bot = BuildBotTemplate({});
    GameObject* dummy = TargetDummy::Place({3, 0, 4});
    const auto* botBody = bot->GetComponent<CapsuleCollider>();
    const auto* body = dummy->GetComponent<CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Vector3(body->center), Vector3(botBody->center));
    EXPECT_FLOAT_EQ(body->radius, botBody->radius);
    EXPECT_FLOAT_EQ(body->height, botBody->height);
    EXPECT_EQ(dummy->tag, bot->tag);
    EXPECT_EQ(dummy->layer, bot->layer);
    EXPECT_TRUE(dummy->GetComponent<Rigidbody>()->isKinematic);
}

TEST(DummyTargetTest, ARayHitFindsItsHealthManagerWhichKeepsEveryHit) {
    Runtime rt;
    PhysicsSystem::Install(rt);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    // Centred at y -0.5 and 1 high, the box has its top at y 0, so the lowest ray, at 0.1, runs
    // just above it.
    ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
    TargetDummy::Place({0, 0, 10});
    rt.RunFrame();
    const struct {
        float height;
        bool hits;
    } rays[] = {{0.1f, true}, {1.0f, true}, {1.75f, true}, {1.85f, false}};
    for (const auto& r : rays) {
        SCOPED_TRACE(r.height);
        RaycastHit hit;
        // Meeting a collider is not enough: damage is delivered through the rigid body, so a hit
        // without one counts as a miss.
        ASSERT_EQ(Physics::Raycast({0, r.height, 0}, Vec3::forward, hit, 100) && hit.rigidbody,
                  r.hits);
        if (!r.hits) continue;
        auto* target = hit.rigidbody->GetComponent<HealthManager>();
        ASSERT_NE(target, nullptr);
        target->TakeDamage(hit.point, Vec3::forward, 20, "Saved Name", 4);
    }
    auto* dummy = GameObject::Find(TargetDummy::kName)->GetComponent<TargetDummy>();
    ASSERT_EQ(dummy->hits.size(), 3u);
    // Three rays land for 20 each, 60 in all; the fourth, at 1.85, skips TakeDamage.
    EXPECT_FLOAT_EQ(dummy->damageTaken, 60);
    EXPECT_EQ(dummy->hits[2].name, "Saved Name");
    EXPECT_EQ(dummy->hits[2].weaponID, 4);
}
