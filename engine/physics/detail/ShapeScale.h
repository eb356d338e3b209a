#pragma once
// How primitive sizes follow an object's world scale (internal).
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

inline Vector3 AbsScale(const Vector3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
inline float MaxAxis(const Vector3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
// Capsule radius and cylinder half length for a capsule along `axis` under `scale`.
inline void CapsuleDims(float radius, float height, int axis, const Vector3& scale, float& r,
                        float& halfCylinder) {
    axis = std::clamp(axis, 0, 2);
    Vector3 s = AbsScale(scale);
    float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    r = std::max(0.f, radius * radial);
    halfCylinder = std::max(0.f, height * s[axis] * 0.5f - r);
}
