/*
 * Turns terrain data into a Bullet heightfield shape over a private copy of the heights. Missing
 * or invalid data is logged and yields no shape.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/detail/ColliderShape.h"

bool TerrainCollider::BuildShape(const Vector3& /*scale*/, ColliderShape& out) const {
    const HeightfieldData* d = terrainData.get();
    if (!d) {
        Debug::LogWarning("TerrainCollider on '" + name() +
                          "' has no terrain data; it collides with nothing");
        return false;
    }
    if (!d->valid()) {
        Debug::LogError("TerrainCollider on '" + name() +
                        "': terrain data needs resolution >= 2, " +
                        "positive width and length and resolution^2 heights (resolution " +
                        std::to_string(d->resolution) + ", " + std::to_string(d->heights.size()) +
                        " heights); it collides with nothing");
        return false;
    }
    // Bullet keeps a pointer to the heights rather than copying them, so the copy is handed to
    // out.terrain to live alongside the shape.
    auto copy = std::make_shared<HeightfieldData>(*d);
    for (float& h : copy->heights)
        if (!std::isfinite(h)) h = 0.f;
    // Needs finite heights, since NaN breaks the ordering: 2, NaN, 6 has become 2, 0, 6, giving a
    // range of 0 to 6. Bullet centres the shape on the middle of that range, here height 3.
    auto [mn, mx] = std::minmax_element(copy->heights.begin(), copy->heights.end());
    out.terrainMin = *mn, out.terrainMax = *mx;
    auto field = std::make_unique<btHeightfieldTerrainShape>(copy->resolution, copy->resolution,
                                                             copy->heights.data(), out.terrainMin,
                                                             out.terrainMax, 1, false);
    // Grid samples are one unit apart in Bullet, so x and z are stretched to the cell size while
    // heights stay as they are.
    field->setLocalScaling(btVector3(copy->cellSizeX(), 1.f, copy->cellSizeZ()));
    field->buildAccelerator();
    out.terrain = std::move(copy);
    out.shape = std::move(field);
    return true;
}
