/*
 * Builds the vertex and index data drawn for the map. Terrain and Water each return a finished
 * mesh in the map's coordinates, while box meshes grow step by step: the caller reserves room
 * once, then appends boxes into one shared mesh. Terrain and boxes carry colours on their
 * vertices; water has none and relies on its material.
 */
#include "content/map/MapMeshes.h"

#include "content/map/MapColors.h"

namespace MapMeshes {
MeshPtr Terrain(const MapData& map, int step) {
    step = Mathf::Clamp(step, 1, MapData::kResolution - 1);
    // Samples kept along one side; step has to divide kResolution - 1, or the mesh ends short of
    // the far edge. A step of 4 gives 129, so 129 * 129 = 16641 vertices and 128 * 128 * 6 = 98304
    // indices.
    const int n = (MapData::kResolution - 1) / step + 1;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Terrain";
    mesh->vertices.reserve((size_t)n * n);
    mesh->normals.reserve((size_t)n * n);
    mesh->uv.reserve((size_t)n * n);
    mesh->colors.reserve((size_t)n * n);
    mesh->triangles.reserve((size_t)(n - 1) * (n - 1) * 6);
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
            const int sx = std::min(ix * step, MapData::kResolution - 1);
            const int sz = std::min(iz * step, MapData::kResolution - 1);
            const Vector3 p(-MapData::kHalf + (float)sx * MapData::kCell, map.Sample(sx, sz),
                            -MapData::kHalf + (float)sz * MapData::kCell);
            mesh->vertices.push_back(p);
            mesh->normals.push_back(map.TerrainNormal(p.x, p.z));
            mesh->uv.emplace_back((float)ix / (float)(n - 1), (float)iz / (float)(n - 1));
            mesh->colors.push_back(MapColors::Terrain(p.y));
        }
    // The same diagonal as the heightfield's, wound to face up.
    for (int iz = 0; iz + 1 < n; ++iz)
        for (int ix = 0; ix + 1 < n; ++ix) {
            // The next row lies n indices further on: with n = 129, iz = 1 and ix = 2 the corners
            // are a 131, b 132, c 260 and d 261.
            const uint32_t a = (uint32_t)(iz * n + ix), b = a + 1, c = a + (uint32_t)n, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

void ReserveBoxes(Mesh& mesh, size_t boxes) {
    const Mesh& cube = *MeshShapes::Cube();
    const size_t vertices = mesh.vertices.size() + boxes * cube.vertices.size();
    mesh.vertices.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.colors.reserve(vertices);
    mesh.triangles.reserve(mesh.triangles.size() + boxes * cube.triangles.size());
}

void AppendBox(Mesh& mesh, const MapBox& box, const Vector3& position, const Quaternion& rotation) {
    const Mesh& cube = *MeshShapes::Cube();
    const Quaternion inv = Quat::Inverse(rotation);
    const Quaternion turn = inv * box.rotation;
    // From world to object frame: take off the position, then undo the rotation. For an unrotated
    // object at (10, 0, 0), a box centred at (12, 1, 0) lands at (2, 1, 0).
    const Vector3 center = inv * (box.center - position);
    const Color color = MapColors::ForKind(box.kind);
    const uint32_t base = (uint32_t)mesh.vertices.size();
    for (size_t i = 0; i < cube.vertices.size(); ++i) {
        mesh.vertices.push_back(center + turn * (cube.vertices[i] * box.size));
        mesh.normals.push_back(turn * cube.normals[i]);
        mesh.colors.push_back(color);
    }
    for (uint32_t t : cube.triangles) mesh.triangles.push_back(base + t);
}

MeshPtr Water(const MapData& map) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Water";
    for (const MapLake& l : map.lakes) {
        const uint32_t base = (uint32_t)mesh->vertices.size();
        // Half the quad's side, a tenth over the lake's radius so that the water reaches past the
        // lake's circle: radius 40 gives a quad 88 wide.
        const float r = l.radius * 1.1f;
        for (const Vector2 c : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
            mesh->vertices.emplace_back(l.center.x + c.x * r, 0.f, l.center.y + c.y * r);
            mesh->normals.push_back(Vec3::up);
            mesh->uv.emplace_back(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f);
        }
        mesh->triangles.insert(mesh->triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}
}  // namespace MapMeshes
