#pragma once
// LookAtIK: turns the spine bones, the head and the eyes toward a point by weights.
// Each bone's facing is the character's forward as the animated pose carries it, so the
// solver works on any rig whose root faces +Z. A component without a head binds itself
// at Awake to the bones named "Spine", "Chest" and "Head" below its object.
// Enabled, it solves every frame in its LateUpdate; switched off, only on solver.Update().
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

struct IKSolverLookAt {
    Ref<Transform> head;
    std::vector<Ref<Transform>> spine;  // root of the chain first
    std::vector<Ref<Transform>> eyes;
    Ref<Transform> target;
    Vector3 IKPosition{0};
    float IKPositionWeight = 1.f;
    float bodyWeight = 0.5f;
    float headWeight = 1.f;
    float eyesWeight = 1.f;
    // 0: free; toward 1 the weight fades as the goal goes behind the character.
    float clampWeight = 0.5f;

    void SetIKPosition(const Vector3& p) { IKPosition = p; }
    void SetIKPositionWeight(float w) { IKPositionWeight = Mathf::Clamp01(w); }
    void SetLookAtWeight(float weight) { IKPositionWeight = Mathf::Clamp01(weight); }
    // Overall, body, head, eyes and clamp weights at once (each clamped to 0..1).
    void SetLookAtWeight(float weight, float body, float headW, float eyesW, float clamp);
    bool IsValid() const { return (bool)head; }
    // Solves once now toward target (when set) or IKPosition. Without a head it does nothing.
    void Update();

    // The character whose forward the solver measures from (the head's root when unset).
    Ref<Transform> root;

  private:
    friend class LookAtIK;
    // Turns the bone so that its facing axis (bone-local) moves `fraction` of the way to
    // pointing at goal.
    static void Turn(Transform* bone, const Vector3& localFacing, const Vector3& goal,
                     float fraction);
    std::vector<Vector3> facings_;
};

class LookAtIK : public Behaviour {
    ZF_COMPONENT(LookAtIK)
  public:
    IKSolverLookAt solver;
    void Awake() override;
    void LateUpdate() override { solver.Update(); }
};
