#pragma once
// Rigidbody: puts its object under the physics simulation. The colliders on the object and
// on children without a Rigidbody of their own move with it. Fields are read at the next
// step (isKinematic also through SetKinematic, at once). A dynamic body writes its pose back
// to the transform after each step; moving the transform teleports the body. Resting
// bodies fall asleep and wake on contact, forces or moves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Collider;
class PhysicsSystem;
class btRigidBody;
class BodyShape;

namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// How AddForce's vector is read: Force (N, over the step), Acceleration (m/s², over the
// step, mass ignored), Impulse (N·s, at once), VelocityChange (m/s, at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    ZF_COMPONENT(Rigidbody)
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.f;  // kg
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.f;  // per second: velocity shrinks by 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;
    int constraints = RigidbodyConstraints::None;

    // Switches between kinematic (moved by code, pushes others) and dynamic at once.
    void SetKinematic(bool kinematic);

    // Linear velocity in m/s (zero for kinematic bodies and out of the world).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Angular velocity in radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Adds a force for the next step (Force, Acceleration) or a change now (Impulse,
    // VelocityChange). Wakes the body. Kinematic bodies ignore it.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Moves the body to a world position at the next step: kinematic bodies sweep there
    // (pushing dynamic ones), dynamic ones are placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The body's pose (a pending move included).
    Vector3 position() const;
    Quaternion rotation() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Rigidbody(const Rigidbody& o);

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<BodyShape> compound_;
    std::vector<Collider*> children_;  // parallel to the compound's children
    std::vector<Collider*> triggers_;  // trigger colliders riding on this body
    int slot_ = -1;
    bool queued_ = false;
    bool boundsStale_ = false;
    uint8_t dirty_ = 0;
    // Values the Bullet body was last set up with.
    float appliedMass_ = -1.f;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    float appliedDrag_ = -1.f, appliedAngularDrag_ = -1.f;
    int appliedConstraints_ = -1;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    bool movedThisStep_ = false;
    Vector3 movePosition_{0};
    Quaternion moveRotation_{1, 0, 0, 0};
    Vector3 preStepVelocity_{0};
};
