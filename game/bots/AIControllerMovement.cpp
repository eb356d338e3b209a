// Locomotion, zone-return steering, link jumps, strafing and random destinations.
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/bots/AIController.h"
#include "game/bots/BotTuning.h"

using namespace BotTuning;

// speedFloat closes a tenth of its gap per call and hFloat four tenths: from 0 towards a speed of
// 1 that gives 0.1, 0.19, 0.271. vFloat is not eased, only clamped, so a run at 2 shows as 1.
void AIController::Locomotion() {
    if (Ai) Ai->SetDestination(target);
    if (!anim) return;
    const float s = anim->GetFloat(speedFloat);
    anim->SetFloat(speedFloat, s + (speed - s) * kSpeedEasing);
    anim->SetFloat(vFloat, Mathf::Clamp(speed, -1.f, 1.f));
    const float side = anim->GetFloat(hFloat);
    anim->SetFloat(hFloat, side + (h - side) * kSideEasing);
}

// Returns false, changing nothing, when there is no agent or no path to follow.
bool AIController::ZoneMovement() {
    if (!Ai) return false;
    const std::vector<Vector3>& corners = Ai->path().corners;
    if (corners.empty()) return false;
    TurnToward(corners.size() >= 2 ? corners[1] : corners[0], kZoneTurn);
    speed = kZoneSpeed;
    if (anim) {
        const float s = anim->GetFloat(speedFloat);
        anim->SetFloat(speedFloat, s + (kZoneSpeed - s) * kSpeedEasing);
        anim->SetFloat(vFloat, 1.f);
    }
    return true;
}

void AIController::AutoJumpController() {
    // The agent stays on the link during the jump, so DropDown keeps a second sequence from
    // starting meanwhile.
    if (DropDown || !Ai || !Ai->isOnOffMeshLink()) return;
    DropDown = true;
    StartSequence(RunOffmeshLink());
}

Sequence AIController::RunOffmeshLink() {
    Debug::Log("START");
    if (anim) anim->SetBool("Jump", true);
    co_await Parabola(Ai.get(), transform(), kJumpHeight, kJumpDuration);
    if (anim) anim->SetBool("Jump", false);
    DropDown = false;
    if (Ai && Ai->isOnNavMesh()) Ai->CompleteOffMeshLink();
    Debug::Log("FINISH");
}

Sequence AIController::Parabola(NavMeshAgent* agent, Transform* obj, float height, float duration) {
    if (!agent || !obj) co_return;
    const Vector3 start = obj->position();
    const OffMeshLinkData link = agent->currentOffMeshLinkData();
    const Vector3 end = (link.valid ? link.endPos : start) + Vec3::up * agent->baseOffset;
    float t = 0;
    while (t < 1) {
        // The height term is 0 at both ends and peaks half way: with height 2 it adds 1.5 at t =
        // 0.25 and 2 at t = 0.5.
        obj->SetPosition(start + (end - start) * Mathf::Clamp01(t) +
                         Vec3::up * (4 * height * (t - t * t)));
        // A zero duration ends the loop after one placement instead of dividing by zero.
        t += duration > 0 ? Time::deltaTime() / duration : 1.f;
        co_await NextFrame();
    }
}

Sequence AIController::side() {
    co_await Wait(Random::Range(kStrafeDelayMin, kStrafeDelayMax));
    h = Random::Range(-sideSpeed, sideSpeed);
    // Set last, which lets Engaged() start the next strafe.
    sided = true;
}

Sequence AIController::side2() {
    co_await Wait(Random::Range(kStrafeDelayMin, kStrafeDelayMax));
    h = (float)Random::Range(-1, 1);
    sided = true;
}

// Yaw only. A point straight above or at the bot gives no heading: the rotation stays.
void AIController::TurnToward(const Vector3& point, float t) {
    const Vector3 toPoint = point - transform()->position();
    if (Vec3::Magnitude(Vector3(toPoint.x, 0, toPoint.z)) <= kSamePoint) return;
    look = Quat::LookRotation(toPoint, Vec3::up);
    const Quaternion turned = Quat::Slerp(transform()->rotation(), look, t);
    // Keeping only the yaw holds the bot upright even when look tilts. With t = 0.2, a level point
    // 90 degrees to the side turns it by 18 degrees.
    transform()->SetRotation(Quat::Euler(0, Quat::EulerAngles(turned).y, 0));
}

// The bot's own body is left out, or the sphere would start inside it and always hit.
bool AIController::IsGrounded() {
    const float r = colExtents.x;
    const int mask = Physics::DefaultRaycastLayers & ~(1 << gameObject()->layer);
    RaycastHit hit;
    // The sphere starts 2r above the position and travels r + 0.2, so its lowest point ends 0.2
    // below the position: for r = 0.3 it goes from 0.3 above to 0.2 below.
    const bool grounded = Physics::SphereCast(transform()->position() + Vec3::up * (2 * r), r,
                                              Vec3::down, hit, r + kGroundSlack, mask);
    if (anim) anim->SetBool("Grounded", grounded);
    return grounded;
}

// The search covers radius around a point that itself lies up to radius from centre, so the result
// may be up to twice radius away. A failed search returns the world origin.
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
