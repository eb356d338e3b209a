#pragma once
// The map's geometry as the physics and navigation services take it.
#include <memory>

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
}  // namespace MapGeometry
