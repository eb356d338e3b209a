#pragma once
// A half-line from an origin along a unit direction.
#include "engine/core/Math.h"

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vec3::Normalized(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
