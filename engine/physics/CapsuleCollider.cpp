/*
 * Builds a Bullet capsule along one of three axes and finds closest points on the same form,
 * treated as a segment with a radius around it. Both take their scaled dimensions from
 * CapsuleDims.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Debug.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/ShapeScale.h"

bool CapsuleCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    if (direction < 0 || direction > 2)
        Debug::LogWarning("CapsuleCollider on '" + name() + "': direction " +
                          std::to_string(direction) + " is not 0, 1 or 2; using the nearest axis");
    float r, half;
    // Here half runs from the middle to a cap's centre. Bullet expects the distance between the
    // cap centres, without the caps, so it is doubled below.
    CapsuleDims(radius, height, direction, scale, r, half);
    switch (std::clamp(direction.get(), 0, 2)) {
        case 0:
            out.shape = std::make_unique<btCapsuleShapeX>(r, half * 2.f);
            break;
        case 2:
            out.shape = std::make_unique<btCapsuleShapeZ>(r, half * 2.f);
            break;
        default:
            out.shape = std::make_unique<btCapsuleShape>(r, half * 2.f);
            break;
    }
    return true;
}

bool CapsuleCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale,
                                        Vector3& out) const {
    float r, half;
    int axis = std::clamp(direction.get(), 0, 2);
    CapsuleDims(radius, height, axis, scale, r, half);
    Vector3 onAxis(0);
    onAxis[axis] = std::clamp(local[axis], -half, half);
    Vector3 off = local - onAxis;
    float d = Vec3::Magnitude(off);
    // With r 0.5 and local (2, 0, 0) on a Y capsule, d is 2 and the result is (0.5, 0, 0). A point
    // on the axis has d 0 and takes the first branch, avoiding the division.
    out = d <= r ? local : onAxis + off * (r / d);
    return true;
}
