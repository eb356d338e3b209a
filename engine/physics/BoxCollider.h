#pragma once
// Box shape: `size` metres along the object's axes around `center` (both in local space,
// scaled with the object). Writes reach the world before the next query or step.
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
    ZF_COMPONENT(BoxCollider)
  public:
    BoxCollider() = default;
    ColliderField<Vector3> center{this, Vector3(0)};
    ColliderField<Vector3> size{this, Vector3(1)};
    // Setters rebuild the shape even when the value is unchanged.
    void SetCenter(const Vector3& c) { center = c, MarkShapeChanged(); }
    void SetSize(const Vector3& s) { size = s, MarkShapeChanged(); }

  protected:
    BoxCollider(const BoxCollider& o) : Collider(o), center(this, o.center), size(this, o.size) {}
    Vector3 localCenter() const override { return center; }
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool LocalClosestPoint(const Vector3& local, const Vector3& scale, Vector3& out) const override;
};
