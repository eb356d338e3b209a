#pragma once
// Triangle mesh data shared by colliders, the navigation build and the renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// Axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        center = (mn + mx) * 0.5f;
        extents = (mx - mn) * 0.5f;
    }
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
    bool Contains(const Vector3& p) const;
    bool Intersects(const Bounds& b) const;
};

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;     // empty or one per vertex
    std::vector<Vector2> uv;          // empty or one per vertex
    std::vector<Color> colors;        // empty or one per vertex
    std::vector<uint32_t> triangles;  // three indices per triangle

    Bounds bounds() const;
    // Flat-shaded normals from the triangles when none are given.
    void RecalculateNormals();
    int triangleCount() const { return (int)(triangles.size() / 3); }
};

using MeshPtr = std::shared_ptr<const Mesh>;

namespace MeshShapes {
// Unit cube centred on the origin (size 1).
MeshPtr Cube();
// Vertical open cylinder of radius 0.5 and height 1 centred on the origin, seen from inside
// and outside (the zone wall).
MeshPtr Cylinder(int segments = 48);
MeshPtr Sphere(int rings = 8, int segments = 12);
// Quad in the XZ plane, size 1, facing +Y.
MeshPtr Plane();
}  // namespace MeshShapes
