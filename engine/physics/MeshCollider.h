#pragma once
// Triangle mesh shape from `sharedMesh`, scaled by the object's world scale. Static triangle
// meshes suit level geometry; `convex` uses the convex hull of the vertices instead (what a
// moving body should use). Assigning another mesh is picked up by the step (see Collider.h), or
// before the next query through SetMesh.
#include <memory>

#include "engine/physics/Collider.h"

class MeshCollider : public Collider {
    ZF_COMPONENT(MeshCollider)
  public:
    std::shared_ptr<const Mesh> sharedMesh;
    bool convex = false;
    void SetMesh(std::shared_ptr<const Mesh> mesh) {
        sharedMesh = std::move(mesh), MarkShapeChanged();
    }

  protected:
    ShapeFields shapeFields() const override { return FieldRun(sharedMesh, convex); }
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
};
