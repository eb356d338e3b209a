#pragma once
// The map's geometry as the physics and navigation services take it.
#include <memory>
#include <vector>

#include "content/map/MapData.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/physics/HeightfieldData.h"

class Scene;

namespace MapGeometry {
// The terrain's heights for a TerrainCollider (a fresh copy).
std::shared_ptr<HeightfieldData> Heightfield(const MapData& map);
// What the navigation mesh is built from: the heightfield's triangles, every box of the map and
// the enabled NavLinks of the scene. Links are taken also while the scene is still being built
// (its objects not active yet), so the mesh can be made from a scene builder.
NavMeshBuildInput NavInput(const MapData& map, const Scene& scene);
// The same for the match map, its triangles named by the map's version and made only when
// no cached mesh has them.
NavMeshKeyedInput MatchNavInput(const Scene& scene);
// The triangles alone: the heightfield's, then every box's.
void AppendNavGeometry(const MapData& map, NavMeshBuildInput& input);
// The enabled NavLinks of the scene, also of objects still being built.
std::vector<NavMeshLinkInput> NavLinks(const Scene& scene);
}  // namespace MapGeometry
