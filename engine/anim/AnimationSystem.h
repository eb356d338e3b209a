#pragma once
// AnimationSystem: the run's animation service. Enabled animators register themselves;
// the animation pass advances and poses each of them, the IK pass runs their IK callbacks
// and goals. Installed on demand by the first animator (or explicitly).
//
// Posing detail falls with distance from the main camera: state machines, parameters,
// events, curves and root motion advance every frame for every animator, but the pose
// driver of one farther than fullRateDistance runs on every 2nd frame, and beyond
// halfRateDistance on every 4th (with the time since its last pose). Between poses the
// bones are put back to the last pose, so IK applied after the pass always starts from an
// animated pose. Animators are staggered so that a band's poses spread over its frames.
// Without a main camera everything poses every frame.
#include <vector>

#include "engine/core/Math.h"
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

    // Metres from the camera within which animators pose every frame / every 2nd frame.
    float fullRateDistance = 30.f;
    float halfRateDistance = 60.f;
    // Frames between two poses of an animator at `distance` metres from the camera.
    int PoseInterval(float distance) const;

  private:
    void Compact();
    int64_t passes_ = 0;
    int nextStagger_ = 0;
    std::vector<Animator*> animators_;
    size_t live_ = 0;
    bool dirty_ = false;
    bool walking_ = false;
};
