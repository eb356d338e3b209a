#pragma once
// Capsule shape: `height` is the full length, caps included (at least 2 * radius), along
// `direction` (0 X, 1 Y, 2 Z) of the object's axes, around `center`. The radius scales with
// the larger of the other two axes' scale. Setters reach the world before the next query.
#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
    ZF_COMPONENT(CapsuleCollider)
  public:
    Vector3 center{0};
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    void SetCenter(const Vector3& c) { center = c, MarkShapeChanged(); }
    void SetRadius(float r) { radius = r, MarkShapeChanged(); }
    void SetHeight(float h) { height = h, MarkShapeChanged(); }
    void SetDirection(int d) { direction = d, MarkShapeChanged(); }

  protected:
    Vector3 localCenter() const override { return center; }
    ShapeFields shapeFields() const override { return FieldRun(center, direction); }
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool LocalClosestPoint(const Vector3& local, const Vector3& scale, Vector3& out) const override;
};
