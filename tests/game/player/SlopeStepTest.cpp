// Kerb steps and slopes: a walking character is lifted onto a low flat top ahead of it and
// pushed down when it walks off a small edge; slanted, tagged, high or low surfaces, a jump
// or standing still leave it where it is.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/SlopeController.h"

namespace {
AnimatorControllerPtr WalkerController() {
    static const AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>("SlopeTest");
        c->AddFloat("H");
        c->AddFloat("V");
        c->AddBool("Grounded", true);
        c->AddBool("Jump");
        c->AddState(c->AddLayer("Base Layer"), "Idle");
        c->Validate();
        return AnimatorControllerPtr(c);
    }();
    return shared;
}

RuntimeOptions OneFixedStepPerFrame() {
    RuntimeOptions o;
    o.clock = std::make_unique<SimulatedClock>(50.0);
    return o;
}

// Ground (tagged "Ground") with its top at y = 0 and a character facing +Z with its feet at
// `feet`, on layer 8 like the player, its body free of gravity so only the slope acts on it.
struct SlopeScene {
    Runtime rt{OneFixedStepPerFrame()};
    GameObject* walker = nullptr;
    Animator* anim = nullptr;
    Rigidbody* body = nullptr;
    SlopeController* slope = nullptr;

    explicit SlopeScene(Vector3 feet = Vec3::zero) {
        PhysicsSystem::Install(rt);
        Box("Ground", {0, -0.5f, 0}, {50, 1, 50})->tag = "Ground";
        walker = GameObject::Create("Walker");
        walker->layer = 8;
        walker->transform()->SetPosition(feet);
        auto* capsule = walker->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        body = walker->AddComponent<Rigidbody>();
        body->mass = 70;
        body->useGravity = false;
        body->constraints = RigidbodyConstraints::FreezeRotation;
        anim = walker->AddComponent<Animator>();
        anim->runtimeAnimatorController = WalkerController();
        slope = walker->AddComponent<SlopeController>();
        slope->SetEnabled(false);  // the tests run its probe themselves
        rt.RunFrame();
    }
    GameObject* Box(const char* name, Vector3 centre, Vector3 size,
                    Quaternion rot = Quat::identity) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPositionAndRotation(centre, rot);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    // A plank whose top passes through (0, top, 0.5), where the probe looks down, tilted
    // `pitch` degrees about X.
    GameObject* Kerb(float top, float pitch = 0.f) {
        const Quaternion rot = Quat::Euler(pitch, 0, 0);
        const float thickness = 0.04f;
        const Vector3 centre = Vector3(0, top, 0.5f) - rot * Vec3::up * (thickness / 2);
        return Box("Kerb", centre, {3, thickness, 0.6f}, rot);
    }
    void Walk(float h, float v) {
        anim->SetFloat("H", h);
        anim->SetFloat("V", v);
    }
    float FeetY() const { return walker->transform()->position().y; }
};
}  // namespace

TEST(SlopeStep, LiftsOnlyOntoLowFlatUntaggedTops) {
    struct Case {
        const char* what;
        float top, pitch;
        const char* tag;
        bool lifts;
    } cases[] = {
        {"flat kerb 0.2 high", 0.2f, 0.f, "Untagged", true},
        {"flat kerb 0.12 high", 0.12f, 0.f, "Untagged", true},
        {"kerb 0.05 high is walked over", 0.05f, 0.f, "Untagged", false},
        {"top above the probe's start", 0.35f, 0.f, "Untagged", false},
        {"slightly slanted top (normal z 0.17)", 0.2f, 10.f, "Untagged", true},
        {"slanted top (normal z 0.34)", 0.2f, 20.f, "Untagged", false},
        {"slanted the other way", 0.2f, -20.f, "Untagged", false},
        {"kerb tagged Ground", 0.2f, 0.f, "Ground", false},
        {"kerb tagged Player", 0.2f, 0.f, "Player", false},
    };
    for (const Case& c : cases) {
        SlopeScene scene;
        scene.Kerb(c.top, c.pitch)->tag = c.tag;
        scene.Walk(0, 1);
        scene.slope->Update1();
        if (c.lifts) {
            EXPECT_NEAR(scene.FeetY(), c.top, 0.01f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(scene.FeetY(), 0.f) << c.what;
        }
    }
}

TEST(SlopeStep, StaysPutUnlessWalkingOnTheGround) {
    struct Case {
        const char* what;
        float h, v;
        bool grounded, jump;
        int i;
        bool lifts;
    } cases[] = {
        {"walking forward", 0, 1, true, false, 0, true},
        {"a light push of the stick is a full reach", 0, 0.3f, true, false, 0, true},
        {"stick barely moved", 0, 0.15f, true, false, 0, false},
        {"standing", 0, 0, true, false, 0, false},
        {"in the air", 0, 1, false, false, 0, false},
        {"jumping", 0, 1, true, true, 0, false},
        {"switched off by an odd i", 0, 1, true, false, 3, false},
        {"an even i works", 0, 1, true, false, 2, true},
    };
    for (const Case& c : cases) {
        SlopeScene scene;
        scene.Kerb(0.2f);
        scene.Walk(c.h, c.v);
        scene.anim->SetBool("Grounded", c.grounded);
        scene.anim->SetBool("Jump", c.jump);
        scene.slope->i = c.i;
        scene.slope->Update1();
        EXPECT_EQ(scene.FeetY() > 0.1f, c.lifts) << c.what;
    }
}

TEST(SlopeStep, TheProbeLooksAlongTheCharactersHeading) {
    SlopeScene scene;
    scene.Kerb(0.2f);  // ahead in +Z
    scene.walker->transform()->SetRotation(Quat::Euler(0, 180, 0));
    scene.Walk(0, 1);  // now walking toward -Z, away from the kerb
    scene.slope->Update1();
    EXPECT_FLOAT_EQ(scene.FeetY(), 0.f);
    scene.Walk(0, -1);  // backwards onto it
    scene.slope->Update1();
    EXPECT_NEAR(scene.FeetY(), 0.2f, 0.01f);
}

TEST(SlopeStep, WalkingOffASmallEdgePushesDown) {
    struct Case {
        const char* what;
        float feetHeight;
        bool pushed;
    } cases[] = {
        {"0.2 above the ground", 0.2f, true},
        {"a drop deeper than the ground ray", 1.f, false},
    };
    for (const Case& c : cases) {
        SlopeScene scene({0, c.feetHeight, 0});
        scene.Walk(0, 1);
        scene.slope->Update1();
        // The push acts over the next physics step.
        for (int f = 0; f < 3 && scene.body->velocity().y == 0.f; ++f) scene.rt.RunFrame();
        const float expected = c.pushed ? -SlopeController::kDownForce / 70.f * 0.02f : 0.f;
        EXPECT_NEAR(scene.body->velocity().y, expected, 1e-3f) << c.what;
    }
}

TEST(SlopeStep, RunsEveryPhysicsStepWhileEnabled) {
    SlopeScene scene;
    scene.Kerb(0.2f);
    scene.Walk(0, 1);
    scene.slope->SetEnabled(true);
    for (int f = 0; f < 3; ++f) scene.rt.RunFrame();
    EXPECT_NEAR(scene.FeetY(), 0.2f, 0.01f);
}
