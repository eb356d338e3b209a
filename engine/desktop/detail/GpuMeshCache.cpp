/*
 * Keeps a vertex array with vertex and index buffers for each mesh, made the first time Get sees
 * it. Entries are keyed by the mesh's address and watch the mesh without owning it, so Get and
 * Collect can tell when it is gone. To draw instances, the mesh's vertex array is bound first and
 * BindInstances then points it at the instance data. All of it, the destructor included, needs a
 * current GL context.
 */
#include "engine/desktop/detail/GpuMeshCache.h"

#include <vector>

GpuMeshCache::~GpuMeshCache() {
    for (auto& [k, m] : meshes_) Free(m);
}

void GpuMeshCache::Free(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

// Returns null when there is nothing to draw: no mesh, no vertices, or no triangle with valid
// indices. A hit returns the stored buffers without reading the vertex data again.
GpuMesh* GpuMeshCache::Get(const MeshPtr& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        if (!it->second.source.expired()) return &it->second;
        Free(it->second);  // a new mesh at the address of a freed one
        meshes_.erase(it);
    }
    const Mesh& m = *mesh;
    const size_t n = m.vertices.size();
    std::vector<Vector3> normals = m.normals;
    // Normals are used only when there is one per vertex; otherwise all are rebuilt.
    if (normals.size() != n) {
        // Smooth normals from the triangles, as Mesh::RecalculateNormals would give.
        normals.assign(n, Vector3(0));
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            // The cross product is as long as twice the triangle's area, so larger triangles weigh
            // more in the sum.
            Vector3 f = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
            normals[a] += f;
            normals[b] += f;
            normals[c] += f;
        }
        for (auto& v : normals) v = Vec3::Normalized(v);
    }
    std::vector<float> data;
    // Position 3, normal 3, uv 2 and colour 4 floats make 12, or 48 bytes a vertex. The attribute
    // offsets below must follow this order.
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = m.vertices[i];
        // Missing uvs become 0 and missing colours white, so short arrays are not read past their
        // end.
        Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2(0);
        Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        data.insert(data.end(), {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x,
                                 uv.y, c.r, c.g, c.b, c.a});
    }
    // Indices past the vertex count would read outside the buffer: drop those triangles.
    std::vector<uint32_t> idx;
    idx.reserve(m.triangles.size());
    // Leftover indices are ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        if (a < n && b < n && c < n) idx.insert(idx.end(), {a, b, c});
    }
    // Leaves before any GL object is made, so there is nothing to free.
    if (idx.empty()) return nullptr;
    GpuMesh g;
    g.source = mesh;
    g.indexCount = (GLsizei)idx.size();
    g.local = m.bounds();
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
    // Attributes 4 to 10 advance once per instance instead of per vertex. Their pointers are set
    // by BindInstances.
    for (int a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &g.ibo);
    // The vertex array remembers this binding, so it must be bound here and still be bound when
    // drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    auto [pos, ok] = meshes_.emplace(mesh.get(), g);
    return &pos->second;
}

// Writes into the bound vertex array, so the mesh's own must be bound before the call. Expects
// InstanceData to start with seven groups of four floats, 112 bytes; offset is in bytes, so
// several batches can share a buffer.
void GpuMeshCache::BindInstances(GLuint buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    for (int a = 0; a < 7; ++a)
        glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(offset + a * 4 * sizeof(float)));
}

// Frees the buffers of meshes that no longer exist. Without it they would stay until a new mesh
// took the same address or the cache was destroyed.
void GpuMeshCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            // erase returns the next entry, so the loop advances itself only when it keeps one.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}
