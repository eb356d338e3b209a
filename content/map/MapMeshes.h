#pragma once
// Render meshes of the map: the terrain at a coarser grid, boxes merged into one mesh per
// building (one draw call each), and the water over the low ground.
#include "content/map/MapData.h"

namespace MapMeshes {
// The terrain every `step` samples (1: full detail), vertex colours by height.
MeshPtr Terrain(const MapData& map, int step);
// Appends a box, given in world space, to mesh in the frame of an object at (position,
// rotation), with the colour of its kind on its vertices.
void AppendBox(Mesh& mesh, const MapBox& box, const Vector3& position, const Quaternion& rotation);
// Makes room in mesh for that many more boxes, so that appending them never moves its data.
void ReserveBoxes(Mesh& mesh, size_t boxes);
// One quad at height 0 over each lake.
MeshPtr Water(const MapData& map);
}  // namespace MapMeshes
