/*
 * On each physics step the walking input is read from the animator and a short ray is cast down
 * ahead of the feet; what it meets decides whether the character is raised, left alone or pushed
 * down. Without an animator nothing runs, while without a rigid body only the push is lost.
 */
#include "game/player/SlopeController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {
// The walking input scaled to the reach, snapped to a full reach once it is clear.
float Reach(float input, float reach) {
    const float scaled = input * reach;
    // With a reach of 0.5, an input of 0.2 scales to 0.1 and already gives the full 0.5.
    if (scaled >= 0.1f) return reach;
    if (scaled <= -0.1f) return -reach;
    return scaled;
}
}  // namespace

void SlopeController::Awake() {
    rig = GetComponentInChildren<Rigidbody>();
    anim = GetComponentInChildren<Animator>();
}

void SlopeController::FixedUpdate() {
    Update1();
}

void SlopeController::Update1() {
    if (i % 2 != 0 || !anim) return;
    const float h = Reach(anim->GetFloat("H"), r);
    const float v = Reach(anim->GetFloat("V"), r);
    if (std::fabs(h) + std::fabs(v) <= 0.1f || !anim->GetBool("Grounded") || anim->GetBool("Jump"))
        return;

    Transform* self = transform();
    const Vector3 feet = self->position();
    // With the default sizes and an upright character, the ray starts 0.3 above the feet and ends
    // level with them.
    const Vector3 probeStart = feet + self->TransformDirection({h, Height, v});
    RaycastHit hit;
    if (Physics::Raycast(probeStart, Vec3::down, hit, D, kProbeMask,
                         QueryTriggerInteraction::Ignore)) {
        // Ground or a player ahead ends the step with neither lift nor push.
        if (!hit.collider || hit.collider->CompareTag("Ground") ||
            hit.collider->CompareTag("Player"))
            return;
        pos = hit.point;
        const bool flatTop = hit.normal.y != 0.f && std::fabs(hit.normal.x) < kMaxFlatSlant &&
                             std::fabs(hit.normal.z) < kMaxFlatSlant;
        if (hit.point.y - feet.y >= kMinStep && flatTop)
            self->SetPosition({feet.x, hit.point.y, feet.z});
        return;
    }
    if (rig && Physics::Raycast(feet, Vec3::down, kGroundReach, kProbeMask,
                                QueryTriggerInteraction::Ignore))
        rig->AddForce({0, -kDownForce, 0});
}
