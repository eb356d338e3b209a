#pragma once
// LocalFrame: places boxes of the map in a turned frame (a town's or a building's), given by
// their local extent; boxes keep the frame's rotation.
#include "content/map/MapData.h"

struct LocalFrame {
    MapData& map;
    Vector3 origin{0};
    Quaternion rotation = Quat::identity;
    int town = -1;
    int building = -1;

    Vector3 World(const Vector3& local) const { return origin + rotation * local; }
    // A box from local min to local max.
    void Box(const Vector3& min, const Vector3& max, BoxKind kind) const;
    // A sloped box whose top surface runs from `low` to `high` along its centre line (local
    // points); the low end sinks `sink` metres into the floor so that no lip stands above it.
    void Ramp(const Vector3& low, const Vector3& high, float width, float sink,
              float thickness = 0.3f, BoxKind kind = BoxKind::Ramp) const;
};
