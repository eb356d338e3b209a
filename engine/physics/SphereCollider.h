#pragma once
// Sphere shape of `radius` around `center` (local space). The radius scales with the largest
// axis of the object's scale. Writes reach the world before the next query or step.
#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
    ZF_COMPONENT(SphereCollider)
  public:
    SphereCollider() = default;
    ColliderField<Vector3> center{this, Vector3(0)};
    ColliderField<float> radius{this, 0.5f};
    void SetCenter(const Vector3& c) { center = c, MarkShapeChanged(); }
    void SetRadius(float r) { radius = r, MarkShapeChanged(); }

  protected:
    SphereCollider(const SphereCollider& o)
        : Collider(o), center(this, o.center), radius(this, o.radius) {}
    Vector3 localCenter() const override { return center; }
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool LocalClosestPoint(const Vector3& local, const Vector3& scale, Vector3& out) const override;
};
