/*
 * Turns scene objects into one world-space triangle soup plus a list of links. Gather walks the
 * scene, filters colliders and passes each to AppendCollider, which picks a shape routine by
 * dynamic type. The routines only append: each notes the vertex count first and offsets its
 * indices by it, so shapes can share one input in any order.
 */
#include "engine/nav/NavMeshSceneGeometry.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HeightfieldData.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Mesh.h"

namespace {
// The w of 1 makes the translation apply; the resulting w is dropped, so m must be affine.
Vector3 Apply(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m * Vector4(p, 1.f));
}

void AppendMesh(const Matrix4x4& m, const Mesh& mesh, NavMeshBuildInput& input) {
    const uint32_t base = (uint32_t)input.vertices.size();
    for (const Vector3& v : mesh.vertices) input.vertices.push_back(Apply(m, v));
    // Rounds down to whole triangles: 8 indices use the first 6, which keeps the following shapes'
    // triples aligned.
    const size_t n = mesh.triangles.size() / 3 * 3;
    for (size_t i = 0; i < n; ++i) {
        // Bad indices are kept out-of-range so the builder reports and skips the triangle.
        uint32_t t = mesh.triangles[i];
        input.indices.push_back(t < mesh.vertices.size() ? base + t : UINT32_MAX);
    }
}

// A low sphere of unit diameter; capsules stretch its two halves apart.
const Mesh& SphereMesh() {
    static MeshPtr sphere = MeshShapes::Sphere(6, 10);
    return *sphere;
}

// Scales the sphere to the radius, then moves its upper and lower halves apart by halfCylinder.
// With radius 0.5 and halfCylinder 0.6, the top vertex goes from 0.5 to 1.1. A halfCylinder of 0
// leaves a plain sphere.
void AppendRound(const Matrix4x4& m, const Vector3& center, float radius, float halfCylinder,
                 int axis, NavMeshBuildInput& input) {
    Mesh shape = SphereMesh();
    for (Vector3& v : shape.vertices) {
        // Sphere vertices are along +Y; turn them onto the capsule axis.
        Vector3 p = v * (2.f * radius);
        p.y += p.y >= 0 ? halfCylinder : -halfCylinder;
        // Swapping two coordinates mirrors the shape and flips its winding, which is harmless
        // because the build input accepts either winding.
        if (axis == 0) p = Vector3(p.y, p.x, p.z);
        if (axis == 2) p = Vector3(p.x, p.z, p.y);
        v = center + p;
    }
    AppendMesh(m, shape, input);
}

// The nearest rigid body, on the collider's own object or going up its parents, decides alone. A
// kinematic one counts as static, and so does having none.
bool IsStatic(const Collider& c) {
    for (Transform* t = c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb->isKinematic;
    return true;
}

void AppendCollider(const Collider& c, NavMeshBuildInput& input) {
    Transform* t = c.transform();
    const Matrix4x4& m = t->localToWorldMatrix();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        NavMeshSceneGeometry::AppendBox(m, box->center, box->size, input);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // The radius follows the largest scale axis: build unscaled around the world centre.
        Vector3 s = t->lossyScale();
        // Absolute values keep a mirrored scale from giving a negative radius: radius 0.5 under
        // scale (1, 2, -3) gives 1.5.
        float r = sphere->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        Matrix4x4 place = glm::translate(Matrix4x4(1.f), Apply(m, sphere->center));
        AppendRound(place, Vec3::zero, r, 0.f, 1, input);
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = std::clamp(cap->direction.get(), 0, 2);
        Vector3 s = t->lossyScale();
        s = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
        // The radius scales with the larger of the two axes across the capsule, the height with
        // the one along it.
        float r = cap->radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        // Half the height less one cap: height 2 and radius 0.5 at scale 1 leave 0.5. A capsule
        // shorter than its diameter clamps to 0 and becomes a sphere.
        float half = std::max(0.f, cap->height * s[axis] * 0.5f - r);
        // Scale is already in r and half, so only position and rotation go in here; using m would
        // apply it twice.
        Matrix4x4 place =
            glm::translate(Matrix4x4(1.f), Apply(m, cap->center)) * glm::mat4_cast(t->rotation());
        AppendRound(place, Vec3::zero, r, half, axis, input);
    } else if (auto* mc = dynamic_cast<const MeshCollider*>(&c)) {
        if (mc->sharedMesh) AppendMesh(m, *mc->sharedMesh, input);
    } else if (auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) {
        // The heightfield is placed by its own origin, so the collider's transform plays no part.
        if (terrain->terrainData)
            NavMeshSceneGeometry::AppendHeightfield(*terrain->terrainData, input);
    }
}
}  // namespace

namespace NavMeshSceneGeometry {

void AppendBox(const Matrix4x4& m, const Vector3& center, const Vector3& size,
               NavMeshBuildInput& input) {
    // Two triangles for each of the six sides, indexing the corner order below.
    static const uint32_t kFaces[36] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                        3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    const uint32_t base = (uint32_t)input.vertices.size();
    const Vector3 h = size * 0.5f;
    const Vector3 corners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
    for (const Vector3& c : corners) input.vertices.push_back(Apply(m, center + c * h));
    for (uint32_t i : kFaces) input.indices.push_back(base + i);
}

void AppendHeightfield(const HeightfieldData& field, NavMeshBuildInput& input) {
    const int res = field.resolution;
    // The negated comparisons also reject NaN sizes. A resolution below 2 has no cells and would
    // divide by zero below.
    if (res < 2 || !(field.size.x > 0) || !(field.size.z > 0) ||
        field.heights.size() != (size_t)res * res)
        return;
    const float dx = field.size.x / (float)(res - 1), dz = field.size.z / (float)(res - 1);
    const uint32_t base = (uint32_t)input.vertices.size();
    input.vertices.reserve(input.vertices.size() + (size_t)res * res);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            input.vertices.emplace_back(field.origin.x + x * dx,
                                        field.origin.y + field.heights[(size_t)z * res + x],
                                        field.origin.z + z * dz);
    input.indices.reserve(input.indices.size() + (size_t)(res - 1) * (res - 1) * 6);
    for (int z = 0; z + 1 < res; ++z)
        for (int x = 0; x + 1 < res; ++x) {
            // The cell's corners: a and b on row z, c and d on the next. With res 3, the cell x =
            // 1, z = 1 has offsets 4, 5, 7 and 8.
            uint32_t a = base + (uint32_t)(z * res + x), b = a + 1, c = a + (uint32_t)res,
                     d = c + 1;
            input.indices.insert(input.indices.end(), {a, c, b, b, c, d});
        }
}

void Gather(const Scene& scene, NavMeshBuildInput& input) {
    scene.ForEach([&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        for (NavLink* link : g->GetComponents<NavLink>())
            if (link->enabled()) input.links.push_back(link->ToBuildInput());
        for (Collider* c : g->GetComponents<Collider>())
            if (c->enabled() && !c->isTrigger && IsStatic(*c)) AppendCollider(*c, input);
    });
    // When the caller already supplied areas, the new triangles are padded with area 0 to keep one
    // entry per triangle. An empty list stays empty, as that already means area 0 throughout.
    if (!input.triangleAreas.empty()) input.triangleAreas.resize(input.indices.size() / 3, 0);
}

}  // namespace NavMeshSceneGeometry
