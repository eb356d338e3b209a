#include "engine/anim/AnimationSystem.h"

#include <memory>

#include "engine/anim/Animator.h"

AnimationSystem* AnimationSystem::Install(Runtime& rt) {
    if (auto* s = rt.GetSystem<AnimationSystem>()) return s;
    return rt.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Animator* a) {
    if (a->systemSlot_ >= 0) return;
    a->systemSlot_ = (int)animators_.size();
    animators_.push_back(a);
    ++live_;
}

void AnimationSystem::Remove(Animator* a) {
    if (a->systemSlot_ < 0) return;
    animators_[a->systemSlot_] = nullptr;
    a->systemSlot_ = -1;
    --live_;
    dirty_ = true;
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

void AnimationSystem::AnimationPass(float dt) {
    walking_ = true;
    // Index walk: event handlers may enable or disable animators.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->RunAnimationPass(dt);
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
