#pragma once
// A sphere swept over a heightfield, triangle by triangle along the path only (internal).
// The triangles are the ones the physics library builds from the same heights: each cell
// (x, z)..(x+1, z+1) splits along the diagonal from (x+1, z) to (x, z+1).
#include "engine/core/Math.h"
#include "engine/physics/HeightfieldData.h"

struct SweepHit {
    float distance = 0;  // along the unit direction; 0 when the sphere starts touching
    Vector3 point{0};    // contact point on the ground
    Vector3 normal{0};   // unit, from the ground toward the sphere's centre
};

// The first contact of a sphere of `radius` moved from `origin` along the unit `direction`
// for `length` metres, against the field whose heights lie within [minHeight, maxHeight].
bool SweepSphereHeightfield(const HeightfieldData& field, float minHeight, float maxHeight,
                            const Vector3& origin, const Vector3& direction, float length,
                            float radius, SweepHit& hit);
// The same against one triangle (two-sided).
bool SweepSphereTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                         const Vector3& origin, const Vector3& direction, float length,
                         float radius, SweepHit& hit);
