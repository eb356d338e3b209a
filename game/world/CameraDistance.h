#pragma once
// The one distance rule of the detail switches: an object is near the camera when their
// straight-line distance is strictly below its switching distance; at it or beyond, far.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace CameraDistance {
inline bool IsNear(const Transform& camera, const Transform& object, float distanceToAppear) {
    return Vec3::Distance(camera.position(), object.position()) < distanceToAppear;
}
}  // namespace CameraDistance
