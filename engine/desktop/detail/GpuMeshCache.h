#pragma once
// GPU copies of meshes: one vertex array per mesh, built on first draw and freed when
// the mesh is gone. Meshes are shared immutable data (MeshPtr), so a copy never goes stale.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Bounds local;  // of the vertices, for culling
    std::weak_ptr<const Mesh> source;
};

class GpuMeshCache {
  public:
    ~GpuMeshCache();
    // The vertex array of a mesh; instance attributes 4..10 read the buffer bound by
    // BindInstances. Returns nullptr for an empty mesh.
    GpuMesh* Get(const MeshPtr& mesh);
    // Points the instance attributes of the bound vertex array at `offset` bytes of buffer.
    static void BindInstances(GLuint buffer, size_t offset);
    // Frees the copies of meshes that no longer exist.
    void Collect();
    size_t size() const { return meshes_.size(); }

  private:
    static void Free(GpuMesh& m);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

// Per-instance data of the mesh shader, floats in attribute order.
struct InstanceData {
    float model[16];
    float color[4];
    float uv[4];      // scale x, y, offset x, y
    float params[4];  // unlit, unused...
};
