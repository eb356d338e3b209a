/*
 * Gives code access to a body's motion by way of the Bullet body that PhysicsSystem builds for it.
 * Velocity, force and sleep calls go through Live, which first applies queued changes, and have no
 * effect or return zero or false when no body exists. MovePosition and MoveRotation only record a
 * target here, and the pose getters prefer that target to the simulated pose.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/BodyShape.h"
#include "engine/physics/detail/BulletConvert.h"

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
    // The system's queue holds raw pointers, so a body destroyed while queued must be taken out or
    // the next sync would reach freed memory.
    if (queued_ && system_) system_->Dequeue(this);
}

// Only the settings are copied. The system pointer, Bullet body, queue state and pending moves
// keep their defaults, so a copy starts outside the world.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      isKinematic(o.isKinematic),
      useGravity(o.useGravity),
      drag(o.drag),
      angularDrag(o.angularDrag),
      constraints(o.constraints) {}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Get()) s->Register(this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->Unregister(this);
}

// The body in the world, built now if it is still pending.
static btRigidBody* Live(const Rigidbody* rb, PhysicsSystem* system,
                         const std::unique_ptr<btRigidBody>& body) {
    if (!system || !rb->gameObject()) return nullptr;
    // Syncing may create the body, so the pointer is passed by reference and read only afterwards.
    system->SyncTransforms();
    return body.get();
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (btRigidBody* b = Live(this, system_, body_)) {
        (void)b;
        system_->ApplyBodySettings(this);
    }
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = Live(this, system_, body_);
    return b && !appliedKinematic_ ? ToGlm(b->getLinearVelocity()) : Vec3::zero;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    btRigidBody* b = Live(this, system_, body_);
    if (!b || appliedKinematic_) return;
    b->setLinearVelocity(ToBt(v));
    // Bullet doesn't integrate a sleeping body, so without waking it the new velocity would not
    // move it.
    b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = Live(this, system_, body_);
    return b && !appliedKinematic_ ? ToGlm(b->getAngularVelocity()) : Vec3::zero;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    btRigidBody* b = Live(this, system_, body_);
    if (!b || appliedKinematic_) return;
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = Live(this, system_, body_);
    if (!b || appliedKinematic_) return;
    // A mass written since the last step is applied first, so that the modes below use the current
    // value.
    if (mass != appliedMass_) system_->ApplyBodySettings(this);
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass again: 3 m/s² on a 2 kg body is applied as 6 N.
            b->applyCentralForce(f * appliedMass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // An axis with linear factor 0 keeps its velocity: adding (1, 2, 0) with factor (1, 0,
            // 1) changes only x, by 1.
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

Vector3 Rigidbody::position() const {
    if (hasMovePosition_) return movePosition_;
    if (btRigidBody* b = Live(this, system_, body_))
        return ToGlm(b->getWorldTransform().getOrigin());
    return transform() ? transform()->position() : Vec3::zero;
}

Quaternion Rigidbody::rotation() const {
    if (hasMoveRotation_) return moveRotation_;
    if (btRigidBody* b = Live(this, system_, body_))
        return ToGlm(b->getWorldTransform().getRotation());
    return transform() ? transform()->rotation() : Quat::identity;
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Live(this, system_, body_)) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // Set after the velocities are cleared, so the body carries no leftover motion when it
        // wakes.
        b->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Live(this, system_, body_)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Live(this, system_, body_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}
