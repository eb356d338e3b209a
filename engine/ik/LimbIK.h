#pragma once
// LimbIK: a two-bone solver (upper arm, forearm, hand or thigh, shin, foot) whose end
// reaches a goal position and turns to a goal rotation by weights.
//
// Enabled, the component solves every frame in its LateUpdate (after the animation pass).
// Switched off, it solves only when the game calls solver.Update() (from its LateUpdate).
// It moves the bones' transforms; the next animation pass poses them afresh.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

struct IKSolverLimb {
    Ref<Transform> bone1, bone2, bone3;
    // When set, the goal follows this transform's position and rotation.
    Ref<Transform> target;
    // Point the middle joint bends toward (elbow, knee), by bendGoalWeight.
    Ref<Transform> bendGoal;
    float bendGoalWeight = 1.f;
    // Bend direction for a straight limb with no bend goal, in the frame of bone1's parent.
    Vector3 bendDirection{0, 0, -1};
    // Goal in world space. Left at (0,0,0) without a target, it starts at bone3's pose.
    Vector3 IKPosition{0};
    Quaternion IKRotation{1, 0, 0, 0};
    float IKPositionWeight = 1.f;
    float IKRotationWeight = 1.f;

    void SetIKPosition(const Vector3& p) { IKPosition = p; }
    void SetIKRotation(const Quaternion& q) { IKRotation = q; }
    void SetIKPositionWeight(float w) { IKPositionWeight = Mathf::Clamp01(w); }
    void SetIKRotationWeight(float w) { IKRotationWeight = Mathf::Clamp01(w); }
    Vector3 GetIKPosition() const { return IKPosition; }
    bool IsValid() const { return bone1 && bone2 && bone3; }
    // Solves once now. Missing bones do nothing.
    void Update();

  private:
    bool initiated_ = false;
};

class LimbIK : public Behaviour {
    ZF_COMPONENT(LimbIK)
  public:
    IKSolverLimb solver;
    void LateUpdate() override { solver.Update(); }
};
