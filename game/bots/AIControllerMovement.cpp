// Locomotion, zone-return steering, link jumps, strafing and random destinations.
#include "game/bots/AIController.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/bots/BotTuning.h"

using namespace BotTuning;

void AIController::Locomotion() {
    if (Ai) Ai->SetDestination(target);
}
bool AIController::ZoneMovement() {
    return true;
}
void AIController::AutoJumpController() {}
Sequence AIController::RunOffmeshLink() {
    co_return;
}
Sequence AIController::Parabola(NavMeshAgent*, Transform*, float, float) {
    co_return;
}
Sequence AIController::side() {
    co_return;
}
Sequence AIController::side2() {
    co_return;
}
void AIController::TurnToward(const Vector3&, float) {}
bool AIController::IsGrounded() {
    return false;
}

Vector3 AIController::NavmeshPointNear(const Vector3& centre, float radius) {
    const Vector3 p = centre + Random::insideUnitSphere() * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(p, hit, radius, kWalkableArea)) return hit.position;
    return Vector3(0);
}

Vector3 AIController::RandomNavmeshLocation(float radius) {
    return NavmeshPointNear(transform()->position(), radius);
}

Vector3 AIController::RandomLocationNearPlayer(float radius) {
    return NavmeshPointNear(tar ? tar->position() : transform()->position(), radius);
}
