#pragma once
// Box shape: `size` metres along the object's axes around `center` (both in local space,
// scaled with the object). Field writes reach the world with the step (see Collider.h);
// SetCenter and SetSize before the next query.
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
    ZF_COMPONENT(BoxCollider)
  public:
    Vector3 center{0};
    Vector3 size{1};
    void SetCenter(const Vector3& c) { center = c, MarkShapeChanged(); }
    void SetSize(const Vector3& s) { size = s, MarkShapeChanged(); }

  protected:
    Vector3 localCenter() const override { return center; }
    ShapeFields shapeFields() const override { return FieldRun(center, size); }
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool LocalClosestPoint(const Vector3& local, const Vector3& scale, Vector3& out) const override;
};
