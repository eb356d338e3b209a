/*
 * Drops the marker onto the ground below it on a one-shot request.
 */
#include "game/world/PathDraw.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

void PathDraw::EditStep() {
    if (!Raycast) return;
    const Vector3 at = transform()->position();
    RaycastHit hit;
    // Starting 1 m up, the 10 m ray finds ground from 1 m above the marker to 9 m below it.
    if (Physics::Raycast(at + Vector3(0, kRayLift, 0), Vec3::down, hit, kRayLength))
        transform()->SetPosition({at.x, hit.point.y + kAboveGround, at.z});
    Raycast = false;
}
