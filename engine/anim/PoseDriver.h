#pragma once
// A component that writes bone poses from an animator's states. The animator on the
// same object calls it once per animation pass, right after its state machines advance.
#include "engine/core/Component.h"

class Animator;

class PoseDriver : public Behaviour {
  public:
    // deltaTime: scaled seconds of this pass (already multiplied by the animator's speed).
    virtual void ApplyPose(Animator& animator, float deltaTime) = 0;

  protected:
    PoseDriver() = default;
    PoseDriver(const PoseDriver& o) = default;
};
