#pragma once
// Triangle mesh shape from `sharedMesh`, scaled by the object's world scale. Static triangle
// meshes suit level geometry; `convex` uses the convex hull of the vertices instead (what a
// moving body should use). Assigning another mesh reaches the world before the next query or
// step.
#include <memory>

#include "engine/physics/Collider.h"

class MeshCollider : public Collider {
    ZF_COMPONENT(MeshCollider)
  public:
    MeshCollider() = default;
    ColliderPointerField<const Mesh> sharedMesh{this};
    ColliderField<bool> convex{this, false};
    void SetMesh(std::shared_ptr<const Mesh> mesh) {
        sharedMesh = std::move(mesh), MarkShapeChanged();
    }

  protected:
    MeshCollider(const MeshCollider& o)
        : Collider(o), sharedMesh(this, o.sharedMesh), convex(this, o.convex), tree_(o.tree_) {}
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool RescaleShape(const Vector3& scale, ColliderShape& shape) const override;

  private:
    struct UnitTree;
    // The mesh's unit-scale triangle tree; null (with a log line) for a mesh without triangles.
    std::shared_ptr<const UnitTree> Tree(const std::shared_ptr<const Mesh>& mesh) const;
    mutable std::shared_ptr<const UnitTree> tree_;
};
