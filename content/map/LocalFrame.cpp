/*
 * Turns boxes and ramps given in a frame's local coordinates into world-space entries appended to
 * the map, stamped with the frame's town and building.
 */
#include "content/map/LocalFrame.h"

#include <cmath>

void LocalFrame::Box(const Vector3& min, const Vector3& max, BoxKind kind) const {
    MapBox b;
    b.center = World((min + max) * 0.5f);
    b.size = max - min;
    b.rotation = rotation;
    b.kind = kind;
    b.town = town;
    b.building = building;
    map.boxes.push_back(b);
}

void LocalFrame::Ramp(const Vector3& low, const Vector3& high, float width, float sink,
                      float thickness, BoxKind kind) const {
    const Vector3 along = high - low;
    const float length = glm::length(along);
    const float horizontal = std::hypot(along.x, along.z);
    const float pitch = std::atan2(along.y, horizontal) * Mathf::Rad2Deg;
    const float yaw = std::atan2(along.x, along.z) * Mathf::Rad2Deg;
    const Quaternion local = Quat::Euler(-pitch, yaw, 0);
    // Going this much further down the slope lowers the end by sink: 0.4 m at 15 degrees needs
    // about 1.55 m. High must lie above low, since a level ramp has a sine of zero.
    const float extra = sink / std::sin(pitch * Mathf::Deg2Rad);
    const Vector3 dir = along / length;
    const Vector3 topMid = (low - dir * extra + high) * 0.5f;
    MapBox b;
    b.center = World(topMid - (local * Vec3::up) * (thickness * 0.5f));
    b.size = Vector3(width, thickness, length + extra);
    b.rotation = rotation * local;
    b.kind = kind;
    b.town = town;
    b.building = building;
    map.boxes.push_back(b);
}
