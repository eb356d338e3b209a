/*
 * Does the box arithmetic for Bounds, derives bounds and normals from a Mesh, and builds the stock
 * shapes. Mesh::bounds and both Encapsulate overloads go through SetMinMax, because a box is
 * stored as centre and half-size and can't be grown one side at a time. Cube and Plane hand out
 * one shared mesh each, while Cylinder and Sphere build a new one per call.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

void Bounds::Encapsulate(const Vector3& p) {
    // Both corners are taken before the box is rewritten. With x from -1 to 1 and a point at x =
    // 3, the corners become -1 and 3, so the centre moves to 1 and the half-size to 2.
    Vector3 mn = glm::min(min(), p), mx = glm::max(max(), p);
    SetMinMax(mn, mx);
}
void Bounds::Encapsulate(const Bounds& b) {
    // Two opposite corners are enough, since both boxes are axis-aligned.
    Encapsulate(b.min());
    Encapsulate(b.max());
}
bool Bounds::Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
}
bool Bounds::Intersects(const Bounds& b) const {
    Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    // The boxes must overlap on all three axes; the comparisons are inclusive, so boxes that only
    // touch count as intersecting.
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
}

Bounds Mesh::bounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    // Starts from a real vertex, because a default box is a point at the origin and would pull the
    // origin into the result.
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    b.SetMinMax(mn, mx);
    return b;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    // The bound skips an incomplete last triangle: with 5 indices only the first three are used.
    // Each index must be below vertices.size(), as nothing checks it here.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3& a = vertices[triangles[i]];
        const Vector3& b = vertices[triangles[i + 1]];
        const Vector3& c = vertices[triangles[i + 2]];
        // Clockwise winding seen from the front (left-handed axes).
        Vector3 n = glm::cross(b - a, c - a);
        // The cross product is added unnormalised. Its length is twice the triangle's area, so at
        // a shared vertex larger triangles weigh more.
        for (int k = 0; k < 3; ++k) normals[triangles[i + k]] += n;
    }
    for (auto& n : normals) n = Vec3::Normalized(n);
}

namespace MeshShapes {
MeshPtr Cube() {
    // Built on the first call and shared afterwards; MeshPtr points to a const Mesh, so callers
    // can't alter it through the pointer.
    static MeshPtr cube = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Cube";
        const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vector3& f : n) {
            // u must not be parallel to the face normal, or the cross product below would be zero;
            // the Y faces therefore use X.
            Vector3 u = std::fabs(f.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
            Vector3 v = glm::cross(f, u);
            // Each face gets four vertices of its own, 24 in all, because a corner needs a
            // different normal and uv on each face it belongs to.
            uint32_t base = (uint32_t)m->vertices.size();
            Vector3 c = f * 0.5f;
            m->vertices.push_back(c - u * 0.5f - v * 0.5f);
            m->vertices.push_back(c + u * 0.5f - v * 0.5f);
            m->vertices.push_back(c + u * 0.5f + v * 0.5f);
            m->vertices.push_back(c - u * 0.5f + v * 0.5f);
            for (int k = 0; k < 4; ++k) m->normals.push_back(f);
            m->uv.insert(m->uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            Vector3 cr = glm::cross(m->vertices[base + 1] - m->vertices[base],
                                    m->vertices[base + 2] - m->vertices[base]);
            if (glm::dot(cr, f) > 0)
                m->triangles.insert(m->triangles.end(),
                                    {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                m->triangles.insert(m->triangles.end(),
                                    {base, base + 2, base + 1, base, base + 3, base + 2});
        }
        return m;
    }();
    return cube;
}

MeshPtr Cylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    // One column more than there are segments: the last repeats the first one's position so that u
    // can reach 1 at the seam.
    for (int i = 0; i <= segments; ++i) {
        float a = (float)i / segments * 2.f * Mathf::PI;
        Vector3 d(std::sin(a), 0, std::cos(a));
        m->vertices.push_back(d * 0.5f + Vector3(0, -0.5f, 0));
        m->vertices.push_back(d * 0.5f + Vector3(0, 0.5f, 0));
        m->normals.push_back(d);
        m->normals.push_back(d);
        m->uv.push_back({(float)i / segments, 0});
        m->uv.push_back({(float)i / segments, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Column i has its bottom vertex at 2i and its top at 2i + 1, so c and d belong to the
        // next column.
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        m->triangles.insert(m->triangles.end(), {a, b, c, c, b, d});  // outside
        m->triangles.insert(m->triangles.end(), {a, c, b, c, d, b});  // inside
    }
    return m;
}

MeshPtr Sphere(int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        float phi = (float)r / rings * Mathf::PI;
        for (int s = 0; s <= segments; ++s) {
            float th = (float)s / segments * 2.f * Mathf::PI;
            Vector3 d(std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th));
            m->vertices.push_back(d * 0.5f);
            m->normals.push_back(d);
            m->uv.push_back({(float)s / segments, (float)r / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row holds segments + 1 vertices. With 12 segments, r = 1 and s = 2 give a = 15,
            // and b = 28 lies one row below.
            uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            m->triangles.insert(m->triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    return m;
}

MeshPtr Plane() {
    static MeshPtr plane = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Plane";
        m->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
        m->normals.assign(4, Vector3(0, 1, 0));
        m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m->triangles = {0, 2, 1, 0, 3, 2};
        return m;
    }();
    return plane;
}
}  // namespace MeshShapes
