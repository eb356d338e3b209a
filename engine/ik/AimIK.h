#pragma once
// AimIK: turns a chain of bones (spine, chest, arm...) so that an axis of the aim
// transform (a weapon's muzzle, a hand) points at a goal, by weight.
// Enabled, it solves every frame in its LateUpdate; switched off, only on solver.Update().
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

struct IKSolverAim {
    struct Bone {
        Ref<Transform> transform;
        float weight = 1.f;
    };
    // The transform that aims, and its local axis that should point at the goal.
    Ref<Transform> transform;
    Vector3 axis{0, 0, 1};
    // Bones turned to aim, from the root of the chain outward.
    std::vector<Bone> bones;
    // When set, the goal follows this transform's position.
    Ref<Transform> target;
    Vector3 IKPosition{0};
    float IKPositionWeight = 1.f;
    // Optional twist: after aiming, the aim transform turns about its aim axis so that its
    // local poleAxis points toward polePosition (or poleTarget), by poleWeight.
    Vector3 poleAxis{0, 1, 0};
    Vector3 polePosition{0};
    Ref<Transform> poleTarget;
    float poleWeight = 0.f;
    // 0: aims anywhere; toward 1 the weight fades as the goal goes behind the aim axis.
    float clampWeight = 0.1f;
    int maxIterations = 4;
    // Stops iterating when the aim is within this many degrees.
    float tolerance = 0.1f;

    void SetIKPosition(const Vector3& p) { IKPosition = p; }
    void SetIKPositionWeight(float w) { IKPositionWeight = Mathf::Clamp01(w); }
    Vector3 GetIKPosition() const { return IKPosition; }
    void AddBone(Transform* t, float weight = 1.f);
    bool IsValid() const;
    // Degrees between the aim axis and the direction to the goal.
    float AimError() const;
    // Solves once now. Without an aim transform or bones it does nothing.
    void Update();

  private:
    // Twists toward the pole; true when it turned anything.
    bool ApplyPole(float weight);
};

class AimIK : public Behaviour {
    ZF_COMPONENT(AimIK)
  public:
    IKSolverAim solver;
    void LateUpdate() override { solver.Update(); }
};
