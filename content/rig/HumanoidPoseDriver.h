#pragma once
// Poses a humanoid rig's bones procedurally each animation pass from its animator: the
// pose families of the layers' states and the parameters the game sets.
//
// Read when the controller has them: "Speed" (m/s of the gait when the state has no root
// motion), "V"/"H" (forward/sideways input, gait direction), "Aim" and "Crouch" (bools),
// "Grounded" (bool; false: airborne), "die" (int > 0) or "Die" (bool): death fall.
// A state's PoseFamily adds to them (Locomotion, Crouch, Jump, Fall, Death, Hold, Aim,
// Shoot, Reload, Heal, Climb, Dance, LookAround); any layer with weight may hold the
// upper-body family (aim, reload, heal).
//
// The gait plants each foot 0.08 m above the root for 60% of a cycle and swings it
// through an arc whose top is 0.12-0.16 m higher; the hips sit where the legs reach.
// Death lays the body on its back over about a second. The root transform is never moved.
#include <array>

#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/PoseDriver.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

class HumanoidPoseDriver : public PoseDriver {
    ZF_COMPONENT(HumanoidPoseDriver)
  public:
    HumanoidPoseDriver() = default;

    // Seconds the death fall takes.
    float deathDuration = 1.f;
    // Seconds over which aim, crouch and the other stances blend in and out.
    float blendTime = 0.15f;

    void ApplyPose(Animator& animator, float deltaTime) override;

    // Gait phase in cycles [0, 1) (left foot lifts at 0.6), for tests and footstep sounds.
    float gaitPhase() const { return phase_; }
    // Seconds since the death fall began (0 while alive).
    float deathTime() const { return deathTime_; }

  protected:
    HumanoidPoseDriver(const HumanoidPoseDriver& o);

  private:
    struct Inputs;
    bool Bind(Animator& animator);
    Inputs Read(Animator& animator) const;
    void ResetToRest();
    void PoseLegs(const Inputs& in, float dt);
    void PoseBody(const Inputs& in);
    void PoseArms(const Inputs& in);
    float DeathFraction() const;
    // Where the hips end up lying on the back, in the root's frame.
    Vector3 DeathHipsPosition() const;
    Quaternion DeathHipsRotation() const;
    void PoseDeathBody(float fraction);
    // The bones resolved once per pass (a pass reads each bone many times).
    Transform* Bone(HumanBodyBones b) const { return live_[(int)b]; }

    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    // Valid during ApplyPose only.
    std::array<Transform*, kHumanBoneCount> live_{};
    Transform* liveRoot_ = nullptr;
    std::array<Vector3, kHumanBoneCount> rest_{};
    Ref<Transform> root_;
    bool bound_ = false;
    float scale_ = 1.f;
    float legLength_ = 0.83f;

    // Smoothed state carried between passes.
    float phase_ = 0.f;
    float gaitSpeed_ = 0.f;
    Vector3 gaitDir_{0, 0, 1};
    float time_ = 0.f;
    float deathTime_ = 0.f;
    float crouchW_ = 0.f, airW_ = 0.f, aimW_ = 0.f, holdW_ = 0.f, reloadW_ = 0.f, healW_ = 0.f;
    float lookW_ = 0.f, danceW_ = 0.f, climbW_ = 0.f;
};
