#pragma once
// DetailMesh: merges coloured boxes, given in an object's own frame, into one render mesh, so
// that a piece of detail made of many parts costs one draw call near and none when switched off.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

class DetailMesh {
  public:
    explicit DetailMesh(std::string name);
    // Appends the box from local min to local max with colour on its vertices.
    void Box(const Vector3& min, const Vector3& max, const Color& color);
    bool empty() const { return mesh_->vertices.empty(); }
    // The mesh built so far.
    MeshPtr mesh() const { return mesh_; }

  private:
    std::shared_ptr<Mesh> mesh_;
};
