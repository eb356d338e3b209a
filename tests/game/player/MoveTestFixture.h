/*
 * Assembles a player that can really move, vault and jump, and leaves the test to add obstacles,
 * press buttons and run frames. The constructor installs the systems, lays the ground, builds the
 * player and then the camera, and runs one frame last so that the components start with their
 * references in place. Tests then feed input through script(), advance time with RunFor or the
 * runtime, and read the results from the public pointers. The controller is built once and shared
 * by all fixtures.
 */
#pragma once
// A player on flat ground the way the match builds one: capsule, rigid body, animator
// with the locomotion parameters and a vault state, behaviour manager, movement, and a
// camera with the orbit camera. Boxes can be added as obstacles.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/MoveBehaviour.h"
#include "game/player/ThirdPersonOrbitCam.h"
#include "support/TempDir.h"

inline AnimatorControllerPtr MoveTestController() {
    static const AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>("MoveTest");
        for (const char* f : {"Speed", "H", "V", "GHeight", "pos"}) c->AddFloat(f);
        for (const char* b : {"Jump", "Crouch", "Aim"}) c->AddBool(b);
        c->AddBool("Grounded", true);
        c->AddInt("climber");
        const int base = c->AddLayer("Base Layer");
        c->AddState(base, "Idle");
        c->AddState(base, "Fall");
        // The "pos" curve reaches 1 at 0.9, ahead of the finish event at 0.95, so the path over
        // the obstacle is complete before the vault is ended. The "climb" event comes just after
        // the state begins.
        c->AddState(base, "Vault")
            .Length(1)
            .Loop(false)
            .Tag("Climb")
            .Curve("pos", AnimationCurve::Linear(0.f, 0.f, 0.9f, 1.f))
            .Event(0.02f, "climb")
            .Event(0.95f, "finish");
        // A threshold of 0.5 on a whole number means that 1, 2 and 3 all start the vault and 0
        // does not.
        c->AddTransition(base, "Idle", "Vault").Greater("climber", 0.5f).Duration(0.f);
        c->AddTransition(base, "Vault", "Idle").ExitTime(1.f).Duration(0.f);
        // The base layer is index 0, so these become layers 1 to 5, the ones whose weights the
        // vault test checks.
        for (int i = 1; i <= 5; ++i) c->AddState(c->AddLayer("Layer" + std::to_string(i)), "Empty");
        c->Validate();
        return AnimatorControllerPtr(c);
    }();
    return shared;
}

struct MoveFixture {
    // Declared before rt so that it is destroyed after it and the preferences folder outlives the
    // runtime.
    TempDir dir;
    Runtime rt;
    InputSystem* input = nullptr;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    Animator* anim = nullptr;
    BasicBehaviour* manager = nullptr;
    MoveBehaviour* move = nullptr;
    ThirdPersonOrbitCam* orbit = nullptr;
    Camera* camera = nullptr;
    SavePlayerData* profile = nullptr;

    // The player stands at `feet` facing +Z; a kinematic body keeps it exactly there.
    explicit MoveFixture(Vector3 feet = Vec3::zero, bool kinematic = false) {
        PrefsSystem::Install(rt, dir.str());
        PhysicsSystem::Install(rt);
        input = InputSystem::Install(rt);
        // One unit thick and centred at -0.5, which puts the walking surface at y 0; heights in
        // the tests are measured from there.
        Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
        profile = GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();

        player = GameObject::Create("Player");
        player->tag = "Player";
        player->layer = 8;
        player->transform()->SetPosition(feet);
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        body = player->AddComponent<Rigidbody>();
        body->mass = 70;
        // Keeps physics from tipping the capsule over on contact.
        body->constraints = RigidbodyConstraints::FreezeRotation;
        if (kinematic) body->SetKinematic(true);
        anim = player->AddComponent<Animator>();
        anim->runtimeAnimatorController = MoveTestController();
        manager = player->AddComponent<BasicBehaviour>();
        move = player->AddComponent<MoveBehaviour>();

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        orbit = cam->AddComponent<ThirdPersonOrbitCam>();
        orbit->player = player->transform();
        manager->playerCamera = cam->transform();
        // The camera, its target and the manager's reference to it have to be set before this
        // frame, since the components start in it.
        rt.RunFrame();  // Start
    }

    // Takes the centre, not a corner, and adds no rigid body, so the obstacle stays where it is
    // put.
    GameObject* Box(const char* name, Vector3 centre, Vector3 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(centre);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    // A box standing on the ground at y = base, its near face `near` metres ahead of
    // the player's feet (+Z).
    GameObject* Block(float height, float nearZ, float depth, float base = 0.f) {
        // Turns base and near face into a centre. Block(0.8, 0.3, 0.6, 2.5) is centred at y 2.9
        // and z 0.6, so it spans y 2.5 to 3.3 and z 0.3 to 0.9, and it is 3 wide.
        return Box("Block", {0, base + height / 2, nearZ + depth / 2}, {3, height, depth});
    }
    ScriptedInput& script() { return input->scripted(); }
    void RunFor(float seconds) {
        // The margin below keeps rounding in the summed frame times from adding an extra frame.
        const float end = Time::time() + seconds;
        while (Time::time() + 1e-4f < end) rt.RunFrame();
    }
    // The capsule is 1.8 high and centred 0.9 above the origin, so the transform's position is the
    // point under the feet.
    Vector3 Feet() const { return player->transform()->position(); }
};
