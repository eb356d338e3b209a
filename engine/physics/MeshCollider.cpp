/*
 * Builds Bullet shapes from a mesh along one of two paths. A convex collider gets a hull of its
 * own with the scale baked into the points. Otherwise Tree builds or reuses a triangle tree at
 * unit scale, and BuildShape wraps it in a light shape that carries the scale. RescaleShape then
 * changes only that wrapper, and refuses when a full build is needed.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Debug.h"
#include "engine/physics/detail/ColliderShape.h"

// A mesh's triangles at unit scale with their tree, built once and shared by every shape
// made of the mesh: a new scale only wraps the tree, so a scaled or growing mesh (the zone's
// wall) costs no rebuild.
struct MeshCollider::UnitTree {
    std::shared_ptr<const Mesh> mesh;  // kept, so that no other mesh takes its address
    // Bullet's vertex array points into these two buffers instead of copying them, so they must
    // not be resized once meshInterface exists. The members are declared in order of dependence,
    // so the tree is destroyed first and the buffers after it.
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

std::shared_ptr<const MeshCollider::UnitTree> MeshCollider::Tree(
    const std::shared_ptr<const Mesh>& shared) const {
    // The cache is matched by mesh pointer, so vertices edited in place in the same mesh do not
    // cause a rebuild.
    if (tree_ && tree_->mesh == shared) return tree_;
    // Dropping the old tree here does not harm shapes still using it, as they hold their own
    // reference through ColliderShape::shared.
    tree_.reset();
    const Mesh& mesh = *shared;
    auto t = std::make_shared<UnitTree>();
    t->mesh = shared;
    const size_t nv = mesh.vertices.size();
    t->vertices.resize(nv * 3);
    for (size_t i = 0; i < nv; ++i) {
        const Vector3& v = mesh.vertices[i];
        t->vertices[i * 3] = v.x, t->vertices[i * 3 + 1] = v.y, t->vertices[i * 3 + 2] = v.z;
    }
    bool bad = false;
    t->indices.reserve(mesh.triangles.size());
    // The k + 2 bound ignores one or two leftover indices at the end: 7 indices give two
    // triangles.
    for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
        uint32_t a = mesh.triangles[k], b = mesh.triangles[k + 1], c = mesh.triangles[k + 2];
        if (a >= nv || b >= nv || c >= nv) {
            bad = true;
            continue;
        }
        t->indices.insert(t->indices.end(), {int(a), int(b), int(c)});
    }
    if (bad)
        Debug::LogWarning("MeshCollider on '" + name() + "': mesh '" + mesh.name +
                          "' has triangle indices past its vertices; those triangles are left out");
    if (t->indices.empty()) {
        Debug::LogWarning("MeshCollider on '" + name() + "': mesh '" + mesh.name +
                          "' has no triangles; it collides with nothing");
        return nullptr;
    }
    t->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        int(t->indices.size() / 3), t->indices.data(), int(3 * sizeof(int)), int(nv),
        t->vertices.data(), int(3 * sizeof(float)));
    // The two flags ask for compressed bounds in the tree and for the tree to be built now.
    t->tree = std::make_unique<btBvhTriangleMeshShape>(t->meshInterface.get(), true, true);
    tree_ = t;
    return tree_;
}

bool MeshCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh || mesh->vertices.empty()) {
        Debug::LogWarning("MeshCollider on '" + name() + "' has no mesh; it collides with nothing");
        return false;
    }
    if (convex) {
        out.vertices.resize(mesh->vertices.size() * 3);
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            // The scale goes into the points themselves, which is why RescaleShape cannot serve a
            // convex collider.
            Vector3 v = mesh->vertices[i] * scale;
            out.vertices[i * 3] = v.x, out.vertices[i * 3 + 1] = v.y, out.vertices[i * 3 + 2] = v.z;
        }
        auto hull = std::make_unique<btConvexHullShape>(
            out.vertices.data(), int(mesh->vertices.size()), int(3 * sizeof(float)));
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
        return true;
    }
    std::shared_ptr<const UnitTree> tree = Tree(sharedMesh);
    if (!tree) return false;
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(
        tree->tree.get(), btVector3(scale.x, scale.y, scale.z));
    // The scaled shape holds only a raw pointer to the tree, so this reference has to live as long
    // as the shape does.
    out.shared = tree;
    return true;
}

// A triangle mesh wraps its shared unit-scale tree: a new scale is a new factor, no rebuild.
bool MeshCollider::RescaleShape(const Vector3& scale, ColliderShape& shape) const {
    // In this class shared is set only on the triangle path, which is what makes the cast below
    // right. It is also empty for a hull built before convex was switched off, so that case asks
    // for a rebuild.
    if (convex || !shape.shared || !shape.shape) return false;
    static_cast<btScaledBvhTriangleMeshShape*>(shape.shape.get())
        ->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    return true;
}
