/*
 * Builds one mesh out of many boxes by appending scaled, shifted copies of a shared cube's
 * vertices, normals and triangles.
 */
#include "content/world/DetailMesh.h"

DetailMesh::DetailMesh(std::string name) : mesh_(std::make_shared<Mesh>()) {
    mesh_->name = std::move(name);
}

void DetailMesh::Box(const Vector3& min, const Vector3& max, const Color& color) {
    const Mesh& cube = *MeshShapes::Cube();
    const Vector3 center = (min + max) * 0.5f, size = max - min;
    const uint32_t base = (uint32_t)mesh_->vertices.size();
    for (size_t i = 0; i < cube.vertices.size(); ++i) {
        mesh_->vertices.push_back(center + cube.vertices[i] * size);
        mesh_->normals.push_back(cube.normals[i]);
        mesh_->colors.push_back(color);
    }
    // The cube's indices start at 0, so base moves them past the vertices already present.
    for (uint32_t t : cube.triangles) mesh_->triangles.push_back(base + t);
}
