#pragma once
// Capsule shape: `height` is the full length, caps included (at least 2 * radius), along
// `direction` (0 X, 1 Y, 2 Z) of the object's axes, around `center`. The radius scales with
// the larger of the other two axes' scale. Writes reach the world before the next query or step.
#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
    ZF_COMPONENT(CapsuleCollider)
  public:
    CapsuleCollider() = default;
    ColliderField<Vector3> center{this, Vector3(0)};
    ColliderField<float> radius{this, 0.5f};
    ColliderField<float> height{this, 2.f};
    ColliderField<int> direction{this, 1};
    void SetCenter(const Vector3& c) { center = c, MarkShapeChanged(); }
    void SetRadius(float r) { radius = r, MarkShapeChanged(); }
    void SetHeight(float h) { height = h, MarkShapeChanged(); }
    void SetDirection(int d) { direction = d, MarkShapeChanged(); }

  protected:
    CapsuleCollider(const CapsuleCollider& o)
        : Collider(o),
          center(this, o.center),
          radius(this, o.radius),
          height(this, o.height),
          direction(this, o.direction) {}
    Vector3 localCenter() const override { return center; }
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool LocalClosestPoint(const Vector3& local, const Vector3& scale, Vector3& out) const override;
};
