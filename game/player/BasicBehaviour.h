#pragma once
// BasicBehaviour: the behaviour manager on the player object. Every frame it reads the
// movement stick into "H" and "V", raises the camera's field of view while sprinting and
// tests for ground; every physics step (and after the frame's updates) it runs the local
// step of the current movement behaviour, or of the behaviours overriding it (aiming).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Animator;
class GenericBehaviour;
class Rigidbody;
class ShootBehaviour;
class ThirdPersonOrbitCam;
class Transform;

class BasicBehaviour : public Behaviour {
    ZF_COMPONENT(BasicBehaviour)
  public:
    BasicBehaviour() = default;

    // The camera object carrying the orbit camera. Set in the scene.
    Ref<Transform> playerCamera;
    // Fraction per physics step by which the body turns toward its facing direction.
    float turnSmoothing = 0.06f;
    // Camera field of view while sprinting, degrees.
    float sprintFOV = 100.f;
    std::string sprintButton = "Sprint";
    float h = 0.f;
    float v = 0.f;
    int currentBehaviour = 0;
    int defaultBehaviour = 0;
    // Code of the behaviour holding the temporary lock; 0 = none.
    int behaviourLocked = 0;
    Vector3 lastDirection{0};
    Ref<Animator> anim;
    Ref<ThirdPersonOrbitCam> camScript;
    bool sprint = false;
    bool changedFOV = false;
    int hFloat = 0;
    int vFloat = 0;
    std::vector<Ref<GenericBehaviour>> behaviours;
    std::vector<Ref<GenericBehaviour>> overridingBehaviours;
    Ref<Rigidbody> rBody;
    int groundedBool = 0;
    // Half-extents of the object's collider bounds when created.
    Vector3 colExtents{0};
    bool isGround = false;
    // The player's shooting behaviour on the same object (null when there is none).
    Ref<ShootBehaviour> shooBheavior;

    float GetH() const { return h; }
    float GetV() const { return v; }
    ThirdPersonOrbitCam* GetCamScript() const;
    Rigidbody* GetRigidBody() const;
    Animator* GetAnim() const;
    ShootBehaviour* GetShoot() const;
    int GetDefaultBehaviour() const { return defaultBehaviour; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Appends the behaviour to the subscribed list.
    void SubscribeBehaviour(GenericBehaviour* behaviour);
    // Makes code both the default and the current movement behaviour.
    void RegisterDefaultBehaviour(int code);
    // Makes code current, only while the default one is current.
    void RegisterBehaviour(int code);
    // Back to the default behaviour when code is current.
    void UnregisterBehaviour(int code);
    // Adds an overriding behaviour (false when it already overrides). The first one to
    // arrive calls OnOverride on the running behaviour.
    bool OverrideWithBehaviour(GenericBehaviour* behaviour);
    // Removes an overriding behaviour; false when it was not overriding.
    bool RevokeOverridingBehaviour(GenericBehaviour* behaviour);
    // With null: whether any behaviour overrides; else whether this one does.
    bool IsOverriding(GenericBehaviour* behaviour = nullptr) const;
    bool IsCurrentBehaviour(int code) const { return currentBehaviour == code; }
    // True when another behaviour than code holds the temporary lock.
    bool GetTempLockStatus(int code = 0) const;
    // Takes the lock only when it is free.
    void LockTempBehaviour(int code);
    // Frees the lock only for its holder.
    void UnlockTempBehaviour(int code);
    // The sprint button is held, the stick is moved and no behaviour forbids sprinting.
    virtual bool IsSprinting() const;
    bool CanSprint() const;
    bool IsHorizontalMoving() const { return h != 0.f; }
    bool IsMoving() const { return h != 0.f || v != 0.f; }
    Vector3 GetLastDirection() const { return lastDirection; }
    void SetLastDirection(const Vector3& direction) { lastDirection = direction; }
    // Turns the body toward lastDirection (horizontal) by turnSmoothing.
    void Repositioning();
    bool IsGrounded() const { return isGround; }
    // Layers the ground tests see: the default ones without the body's own layer, whose
    // colliders the tests start inside (the player's colliders have a layer of their own).
    int GroundMask() const;

  protected:
    BasicBehaviour(const BasicBehaviour&) = default;

  private:
    // Runs step on the current behaviour(s) or on the overriding ones; true when a
    // current behaviour ran.
    bool RunSelected(void (GenericBehaviour::*step)());
    void TestGround();
    void MeasureCollider();
};
