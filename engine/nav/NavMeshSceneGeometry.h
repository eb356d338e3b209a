#pragma once
// Gathers what a scene's navigation mesh is built from: the world triangles of every
// enabled, active, non-trigger collider that is not on a moving (non-kinematic) rigid
// body, the terrain's heightfield, and every enabled NavLink on an active object.
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuildInput.h"

struct HeightfieldData;

namespace NavMeshSceneGeometry {
// Appends the scene's static geometry and links to input.
void Gather(const Scene& scene, NavMeshBuildInput& input);
// Appends the triangles of a heightfield (two per grid cell).
void AppendHeightfield(const HeightfieldData& field, NavMeshBuildInput& input);
// Appends an axis-aligned box of the given centre and size, transformed by m.
void AppendBox(const Matrix4x4& m, const Vector3& center, const Vector3& size,
               NavMeshBuildInput& input);
}  // namespace NavMeshSceneGeometry
