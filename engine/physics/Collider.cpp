/*
 * Ties a collider's lifetime and field writes to the physics world and answers bounds and
 * closest-point questions. Enabling registers it, disabling unregisters it, and a field write only
 * queues a shape change. Both questions sync transforms first, so that earlier moves count.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ColliderShape.h"

Collider::Collider() = default;
Collider::~Collider() {
    // The system's queue refers to this object, so it must be taken out before the memory goes.
    if (queued_ && system_) system_->Dequeue(this);
}

// Copies keep the fields; the copy enters the world on its own.
Collider::Collider(const Collider& o) : Behaviour(o), isTrigger(this, o.isTrigger) {}

void ColliderFieldBase::Changed() const {
    owner_->MarkShapeChanged();
}

void Collider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Get()) s->Register(this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(this);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
}

void Collider::MarkShapeChanged() {
    // A collider without a slot is not in the system's list, so its writes queue nothing.
    if (system_ && slot_ >= 0) system_->Enqueue(this, PhysicsSystem::kShape);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (body_) return body_;
    if (isTerrain() || !gameObject()) return nullptr;
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (system_ && slot_ >= 0) {
        system_->SyncTransforms();
        Bounds b;
        if (system_->BoundsOf(this, b)) return b;
    }
    return Bounds(transform() ? transform()->position() : Vec3::zero, Vec3::zero);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (system_ && slot_ >= 0) system_->SyncTransforms();
    Vector3 p;
    Quaternion q;
    PhysicsSystem::ColliderFrame(this, p, q);
    Vector3 scale = transform() ? transform()->lossyScale() : Vec3::one;
    // Undoes position and rotation but not scale, so local stays world-sized and the scale is
    // passed along separately.
    Vector3 local = glm::inverse(q) * (position - p), out;
    if (LocalClosestPoint(local, scale, out)) return p + q * out;
    // Without an exact answer the result is a point of the world box, which may lie off the shape
    // itself.
    Bounds b = bounds();
    return glm::clamp(position, b.min(), b.max());
}
