#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Debug.h"
#include "engine/physics/detail/ColliderShape.h"

bool MeshCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh || mesh->vertices.empty()) {
        Debug::LogWarning("MeshCollider on '" + name() + "' has no mesh; it collides with nothing");
        return false;
    }
    // The object's scale is baked into the vertices, so the triangle tree stays the fast kind.
    out.vertices.resize(mesh->vertices.size() * 3);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vector3 v = mesh->vertices[i] * scale;
        out.vertices[i * 3] = v.x, out.vertices[i * 3 + 1] = v.y, out.vertices[i * 3 + 2] = v.z;
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>(
            out.vertices.data(), int(mesh->vertices.size()), int(3 * sizeof(float)));
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
        return true;
    }
    size_t nv = mesh->vertices.size();
    out.indices.clear();
    out.indices.reserve(mesh->triangles.size());
    bool bad = false;
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        uint32_t a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
        if (a >= nv || b >= nv || c >= nv) {
            bad = true;
            continue;
        }
        out.indices.insert(out.indices.end(), {int(a), int(b), int(c)});
    }
    if (bad)
        Debug::LogWarning("MeshCollider on '" + name() + "': mesh '" + mesh->name +
                          "' has triangle indices past its vertices; those triangles are left out");
    if (out.indices.empty()) {
        Debug::LogWarning("MeshCollider on '" + name() + "': mesh '" + mesh->name +
                          "' has no triangles; it collides with nothing");
        return false;
    }
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        int(out.indices.size() / 3), out.indices.data(), int(3 * sizeof(int)), int(nv),
        out.vertices.data(), int(3 * sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
    return true;
}
