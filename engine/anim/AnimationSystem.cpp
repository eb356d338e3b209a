/*
 * Holds enabled animators in an array where each one knows its slot, and drives their animation
 * and IK passes. Removal during a pass leaves a null entry, which Compact clears once the walk is
 * over, so indices stay valid while callbacks run.
 */
#include "engine/anim/AnimationSystem.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"

AnimationSystem* AnimationSystem::Install(Runtime& rt) {
    if (auto* s = rt.GetSystem<AnimationSystem>()) return s;
    return rt.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Animator* a) {
    if (a->systemSlot_ >= 0) return;
    a->systemSlot_ = (int)animators_.size();
    // Gives each new animator the next phase from 0 to 3.
    a->poseStagger_ = nextStagger_++ & 3;
    a->framesSincePose_ = 1 << 20;  // a newly enabled animator poses at its first pass
    animators_.push_back(a);
    ++live_;
}

void AnimationSystem::Remove(Animator* a) {
    if (a->systemSlot_ < 0) return;
    animators_[a->systemSlot_] = nullptr;
    a->systemSlot_ = -1;
    --live_;
    dirty_ = true;
    // Compacting moves entries, so a removal during a walk waits for the end of that pass.
    if (!walking_) Compact();
}

void AnimationSystem::Compact() {
    if (!dirty_) return;
    size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = (int)w;
        animators_[w++] = a;
    }
    animators_.resize(w);
    dirty_ = false;
}

int AnimationSystem::PoseInterval(float distance) const {
    if (distance < fullRateDistance) return 1;
    return distance < halfRateDistance ? 2 : 4;
}

void AnimationSystem::AnimationPass(float dt) {
    walking_ = true;
    ++passes_;
    const Camera* cam = Camera::main();
    const Vector3 eye = cam ? cam->transform()->position() : Vector3(0);
    // Index walk: event handlers may enable or disable animators.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        bool pose = true;
        if (cam) {
            const int every = PoseInterval(Vec3::Distance(a->transform()->position(), eye));
            // Poses when the interval has run out or the animator's phase comes up. At every = 4,
            // three skipped frames give 3 + 1 >= 4, so the wait never exceeds the interval.
            pose = a->framesSincePose_ + 1 >= every || (passes_ + a->poseStagger_) % every == 0;
        }
        a->RunAnimationPass(dt, pose);
    }
    walking_ = false;
    Compact();
}

void AnimationSystem::IKPass() {
    walking_ = true;
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->RunIKPass();
    walking_ = false;
    Compact();
}
