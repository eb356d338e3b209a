#pragma once
// MFootsteps: a step sound each time a character's foot comes down, left and right in turn,
// and one on landing. Characters farther than kHearingRange from the camera stay silent.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class Transform;

class MFootsteps : public Behaviour {
    ZF_COMPONENT(MFootsteps)
  public:
    enum Foot { LEFT = 0, RIGHT = 1 };

    MFootsteps() = default;
    // The last clip is never drawn; the content gives at least three.
    std::vector<AudioClipPtr> stepClips;
    Ref<Animator> anim;
    int index = 0;  // clip played last
    Ref<Transform> lFoot, rFoot;
    float dist = 0.f;  // height of the watched foot above the character's origin
    int groundedBool = 0, coverBool = 0, aimBool = 0, crouchFloat = 0;
    bool grounded = false;  // "Grounded" in the previous frame
    Foot step = LEFT;       // the foot expected to land next
    float oldDist = 0.f, maxDist = 0.f;
    Ref<Transform> Cam;
    float vol = 0.5f;

    static constexpr float kHearingRange = 30.f;
    static constexpr float kMinStepSpeed = 1.6f;  // m/s of the animation's velocity
    static constexpr float kStepHeight = 0.15f;
    static constexpr float kCrouchStepHeight = 0.11f;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Plays a clip other than the last one, unless the watched foot is still rising.
    void PlayFootStep();

  private:
    int DrawClipIndex();
    bool hasStood_ = false;
    bool warnedFewClips_ = false;
};
