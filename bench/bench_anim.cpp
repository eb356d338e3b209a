// Animation costs per frame for a match's worth of characters: state machines alone,
// and the full rig (state machines, procedural pose, aim and look-at IK).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/rig/HumanoidRig.h"
#include "content/rig/TestLocomotionController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/ik/TwoBoneIK.h"

namespace {
// Used for the object count and for the item count of both character benchmarks, so their item
// rate is characters updated per second.
constexpr int kCharacters = 50;
// A fixed step: parameter damping and the animation pass both advance by it, however long an
// iteration really takes.
constexpr float kFrame = 1.f / 60.f;

// Characters walk at different speeds, some aim, so transitions keep happening.
void Drive(std::vector<Animator*>& animators, int frame) {
    for (size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i];
        // Integer division holds each speed for 30 frames, then moves to the next of 0, 1.5 and 3.
        // Adding the index puts neighbours a step apart: at frame 60, character 0 gets 3 and
        // character 1 gets 0.
        float speed = ((frame / 30 + (int)i) % 3) * 1.5f;
        a->SetFloat("Speed", speed, 0.1f, kFrame);
        a->SetBool("Aim", (frame / 45 + i) % 2 == 0);
        // Fires every 120 frames per character, shifted by 7 frames from one to the next:
        // character 0 at frame 0, character 1 at frame 113. With 50 characters no two shifts
        // coincide, so at most one reload starts in a frame.
        if ((frame + (int)i * 7) % 120 == 0) a->SetTrigger("Reload");
    }
}
}  // namespace

static void BM_AnimatorUpdate50(benchmark::State& state) {
    Runtime rt;
    auto ctrl = BuildTestLocomotionController();
    std::vector<Animator*> animators;
    for (int i = 0; i < kCharacters; ++i) {
        GameObject* g = GameObject::Create("Bot");
        auto* a = g->AddComponent<Animator>();
        a->runtimeAnimatorController = ctrl;
        animators.push_back(a);
    }
    AnimationSystem* sys = AnimationSystem::Install(rt);
    int frame = 0;
    for (auto _ : state) {
        // The passes are called directly instead of through RunFrame, which keeps other per-frame
        // work out of the time. The cost of setting the parameters is included.
        Drive(animators, frame++);
        sys->AnimationPass(kFrame);
        sys->IKPass();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_AnimatorUpdate50)->Unit(benchmark::kMicrosecond);

static void BM_PoseAndIK50(benchmark::State& state) {
    Runtime rt;
    Debug::SetStderrEnabled(false);  // reload events have no receiver here
    RigOptions o;
    o.controller = BuildTestLocomotionController();
    o.colliders = false;  // physics sync is measured by the physics benchmarks
    std::vector<Animator*> animators;
    std::vector<AimIK*> aims;
    std::vector<LookAtIK*> looks;
    for (int i = 0; i < kCharacters; ++i) {
        GameObject* rig = BuildHumanoidRig("Bot", nullptr, o);
        // Rows of ten, 3 units apart: character 23 stands at x 9, z 6. The IK targets below are
        // fixed, so each character turns towards them at a different angle.
        rig->transform()->SetPosition(Vector3((float)(i % 10) * 3.f, 0.f, (float)(i / 10) * 3.f));
        auto* a = rig->GetComponent<Animator>();
        animators.push_back(a);
        auto* aim = rig->AddComponent<AimIK>();
        // Both IK components are disabled because the timed loop calls their solvers by hand.
        aim->SetEnabled(false);
        // This path has to match the bone names that BuildHumanoidRig creates.
        aim->solver.transform = rig->transform()->Find(
            "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand/WeaponHolder");
        aim->solver.AddBone(a->GetBoneTransform(HumanBodyBones::Spine), 0.5f);
        aim->solver.AddBone(a->GetBoneTransform(HumanBodyBones::Chest), 1.f);
        aim->solver.IKPosition = Vector3(50.f, 1.5f, 50.f);
        aims.push_back(aim);
        auto* look = rig->AddComponent<LookAtIK>();
        look->SetEnabled(false);
        look->solver.IKPosition = Vector3(-20.f, 1.7f, 40.f);
        looks.push_back(look);
    }
    AnimationSystem* sys = AnimationSystem::Install(rt);
    int frame = 0;
    for (auto _ : state) {
        Drive(animators, frame++);
        sys->AnimationPass(kFrame);
        sys->IKPass();
        // The solvers run after both animation passes, so they adjust the pose of the current
        // frame; aim goes before look-at for each character.
        for (int i = 0; i < kCharacters; ++i) {
            aims[i]->solver.Update();
            looks[i]->solver.Update();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_PoseAndIK50)->Unit(benchmark::kMicrosecond);

static void BM_TwoBoneSolve(benchmark::State& state) {
    // Two segments of about 0.3 each, with the middle joint slightly forward so that the chain is
    // not straight. The moving target stays 0.36 to 0.53 from the first joint, within the reach of
    // about 0.6.
    Vector3 a(0, 1.5f, 0), b(0, 1.2f, 0.02f), c(0, 0.9f, 0);
    float t = 0.f;
    for (auto _ : state) {
        t += 0.01f;
        Vector3 target(0.3f * std::sin(t), 1.2f, 0.3f + 0.1f * std::cos(t));
        benchmark::DoNotOptimize(TwoBoneIK::Solve(a, b, c, target, nullptr));
    }
}
BENCHMARK(BM_TwoBoneSolve);
