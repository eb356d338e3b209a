#pragma once
// The Bullet shape a collider is built into, with the data it points at (internal).
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

#include <memory>
#include <vector>

#include "engine/physics/HeightfieldData.h"

struct ColliderShape {
    // The shape the world holds; its user pointer is the collider.
    std::unique_ptr<btCollisionShape> shape;
    // Triangle data of a mesh shape (the shape points into it).
    std::unique_ptr<btStridingMeshInterface> meshInterface;
    std::vector<float> vertices;
    std::vector<int> indices;
    // Data shared with other shapes that this shape points into (a mesh's unit-scale tree).
    std::shared_ptr<const void> shared;
    // A terrain's heights as the shape and the terrain sweep see them.
    std::shared_ptr<HeightfieldData> terrain;
    float terrainMin = 0, terrainMax = 0;
};
