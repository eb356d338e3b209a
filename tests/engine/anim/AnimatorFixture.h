#pragma once
// A runtime with one animated object; passes are driven directly so that tests choose
// the exact frame lengths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

// Records the animation events its object receives.
class EventRecorder : public Behaviour {
    ZF_COMPONENT(EventRecorder)
  public:
    std::vector<std::string> calls;
    std::vector<MessageArg> args;
    bool HandleMessage(std::string_view name, const MessageArg& arg) override {
        calls.emplace_back(name);
        args.push_back(arg);
        return true;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (auto& c : calls) n += c == name;
        return n;
    }
};

struct AnimatorFixture : ::testing::Test {
    Runtime rt;
    std::shared_ptr<AnimatorController> ctrl = std::make_shared<AnimatorController>("Test");
    GameObject* go = GameObject::Create("Character");
    Animator* anim = nullptr;
    EventRecorder* rec = go->AddComponent<EventRecorder>();

    // Call once the controller is built.
    void Attach() {
        anim = go->AddComponent<Animator>();
        anim->runtimeAnimatorController = ctrl;
    }
    void Pass(float dt) { AnimationSystem::Install(rt)->AnimationPass(dt); }
    void Passes(int n, float dt) {
        for (int i = 0; i < n; ++i) Pass(dt);
    }
    bool Current(int layer, std::string_view name) const {
        return anim->GetCurrentAnimatorStateInfo(layer).IsName(name);
    }
};
