/*
 * Builds a Bullet sphere from the scaled radius and finds the point of that sphere closest to a
 * given local point.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/ShapeScale.h"

bool SphereCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    out.shape = std::make_unique<btSphereShape>(std::max(0.f, radius * MaxAxis(scale)));
    return true;
}

bool SphereCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale,
                                       Vector3& out) const {
    float r = std::max(0.f, radius * MaxAxis(scale));
    float d = Vec3::Magnitude(local);
    // An inside point is returned unchanged, which also avoids dividing by a zero d; with r 1.5
    // and d 3, the point is halved.
    out = d <= r ? local : local * (r / d);
    return true;
}
