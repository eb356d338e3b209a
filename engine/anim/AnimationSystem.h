#pragma once
// AnimationSystem: the run's animation service. Enabled animators register themselves;
// the animation pass advances and poses each of them, the IK pass runs their IK callbacks
// and goals. Installed on demand by the first animator (or explicitly).
#include <vector>

#include "engine/core/Runtime.h"

class Animator;

class AnimationSystem : public EngineSystem {
  public:
    // The run's animation system, added when missing. Owned by the run.
    static AnimationSystem* Install(Runtime& rt);

    void Add(Animator* a);
    void Remove(Animator* a);
    // Enabled animators (entries of removed ones read null until compacted).
    size_t animatorCount() const { return live_; }

    void AnimationPass(float dt) override;
    void IKPass() override;

  private:
    void Compact();
    std::vector<Animator*> animators_;
    size_t live_ = 0;
    bool dirty_ = false;
    bool walking_ = false;
};
