/*
 * Builds a Bullet box from the scaled size and finds closest points by clamping to the same half
 * extents, so both describe one box.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/ShapeScale.h"

bool BoxCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    Vector3 half = AbsScale(size.get() * scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lies inside the box; keep it small against thin boxes.
    float smallest = std::min({half.x, half.y, half.z});
    // A half extent of 0.5 allows 0.1, so the 0.04 cap applies; a half extent of 0.05 gives 0.01.
    box->setMargin(std::min(0.04f, smallest * 0.2f));
    out.shape = std::move(box);
    return true;
}

bool BoxCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale,
                                    Vector3& out) const {
    Vector3 half = AbsScale(size.get() * scale) * 0.5f;
    out = glm::clamp(local, -half, half);
    return true;
}
