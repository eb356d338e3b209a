/*
 * Lays both ends of a navigation link on the ground and turns the object in 45 or 90 degree steps,
 * each on a one-shot request flag.
 */
#include "game/world/NavMeshground.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavLink.h"
#include "engine/physics/Physics.h"

void NavMeshground::EditStep() {
    if (OK) {
        if (!link) link = GetComponent<NavLink>();
        if (NavLink* l = link.get()) {
            SnapToGround(l->startPoint);
            SnapToGround(l->endPoint);
        } else {
            Debug::LogWarning("NavMeshground: \"" + name() + "\" has no NavLink to lay down");
        }
    }
    if (rotate45) transform()->Rotate(Vec3::up, 45.f, Space::World);
    if (rotate90) transform()->Rotate(Vec3::up, 90.f, Space::World);
    // Cleared even when no link was found or a ray missed, so a failed request is not repeated on
    // the next pass.
    OK = rotate45 = rotate90 = false;
}

void NavMeshground::SnapToGround(Vector3& localPoint) const {
    const Vector3 origin = transform()->position();
    const Vector3 from =
        origin + transform()->TransformDirection(localPoint) + Vector3(0, kRayLift, 0);
    RaycastHit hit;
    // The height is stored relative to the object: with the origin at y 10 and a hit at y 12, it
    // becomes 12 + 0.2 - 10 = 2.2. On a miss the end keeps its old height.
    if (Physics::Raycast(from, Vec3::down, hit, kRayLength))
        localPoint.y = hit.point.y + kAboveGround - origin.y;
}
