#pragma once
// Sphere shape of `radius` around `center` (local space). The radius scales with the largest
// axis of the object's scale. SetCenter/SetRadius reach the world before the next query.
#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
    ZF_COMPONENT(SphereCollider)
  public:
    Vector3 center{0};
    float radius = 0.5f;
    void SetCenter(const Vector3& c) { center = c, MarkShapeChanged(); }
    void SetRadius(float r) { radius = r, MarkShapeChanged(); }

  protected:
    Vector3 localCenter() const override { return center; }
    ShapeFields shapeFields() const override { return FieldRun(center, radius); }
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool LocalClosestPoint(const Vector3& local, const Vector3& scale, Vector3& out) const override;
};
