/*
 * Turns and moves the player, and handles jumping and vaulting over obstacles. The physics step
 * turns the body to the camera, feeds the speed parameter and carries a running jump. Update reads
 * the jump button, probes the geometry ahead and either sets the "climber" parameter or requests a
 * jump. The "climb" message then takes the body away from physics, FollowVault moves it along the
 * points GisP3, GisP and GisP2, and finish gives it back. The probe's hits and points are members,
 * so each vault uses what the last probe left there.
 */
#include "game/player/MoveBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/BasicBehaviour.h"

namespace {
// Vault probe geometry, metres in the body's frame.
constexpr float kWallProbeHeight = 0.2f;
constexpr float kWallProbeLength = 0.6f;
// Relative to the wall hit, which lies 0.2 above the feet: the downward ray starts 2.2 above them,
// 0.2 past the wall face, and finds tops between 2.2 and 0.2.
const Vector3 kLedgeProbeStart{0, 2, 0.2f};
constexpr float kLedgeProbeLength = 2.f;
constexpr float kInsideTest = 0.01f;
// The probes look for solid geometry: trigger volumes (pickups, zones) are not ledges.
constexpr QueryTriggerInteraction kSolid = QueryTriggerInteraction::Ignore;
// Relative to the ledge point: 1 above and 1 ahead of it, so the 10 m ray reaches 9 m below the
// ledge.
const Vector3 kLandingProbeStart{0, 1, 1};
constexpr float kLandingProbeLength = 10.f;
// Starts 0.1 in front of the wall face, and its 0.3 m ray ends 0.2 behind the face.
const Vector3 kOverhangProbeStart{0, 2, -0.1f};
constexpr float kOverhangProbeLength = 0.3f;
constexpr float kCeilingProbeHeight = 1.3f;
constexpr float kHeadroomRadius = 0.2f;
constexpr float kHeadroomLift = 0.1f;
constexpr float kBeyondRadius = 0.15f;
constexpr float kBeyondLift = 0.2f;
constexpr float kBeyondBack = 0.5f;
constexpr float kBeyondLength = 1.f;
constexpr float kBeyondClear = 0.5f;
// A landing this far below the feet or more is replaced by a drop just past the ledge.
constexpr float kDeepDrop = -2.f;
constexpr float kJumpPushScale = 5.f;
constexpr float kSprintJumpLimit = 1.5f;
constexpr float kSprintJumpSpeed = 1.2f;
constexpr int kVaultLayersFirst = 1;
constexpr int kVaultLayersLast = 5;

// Probe points carry float noise; ledge heights are compared to the millimetre so that a
// 1.0 m ledge is 1.0 m.
float ToMillimetres(float metres) {
    // For example, 0.99996 becomes 1.
    return std::round(metres * 1000.f) / 1000.f;
}
// A long ray meets a convex shape up to a centimetre off its surface; a short second ray
// from just above the hit pins the ledge height down.
void RefineDown(RaycastHit& hit, int mask) {
    constexpr float kRefineLift = 0.02f;
    RaycastHit close;
    // Searches 0.02 above to 0.02 below the first hit. A miss or a different collider keeps the
    // first point, and only the point is ever replaced.
    if (Physics::Raycast(hit.point + Vec3::up * kRefineLift, Vec3::down, close, 2.f * kRefineLift,
                         mask, kSolid)) {
        if (close.collider == hit.collider) hit.point = close.point;
    }
}
}  // namespace

void MoveBehaviour::Start() {
    jumpBool = StringToHash("Jump");
    groundedBool = StringToHash("Grounded");
    if (!behaviourManager) behaviourManager = GetComponent<BasicBehaviour>();
    if (!behaviourManager) {
        Debug::LogWarning("MoveBehaviour: no BasicBehaviour on the player");
        return;
    }
    if (Animator* anim = behaviourManager->GetAnim()) anim->SetBool(groundedBool, true);
    behaviourManager->SubscribeBehaviour(this);
    behaviourManager->RegisterDefaultBehaviour(behaviourCode);
    speedSeeker = runSpeed;
}

void MoveBehaviour::FixedUpdate() {
    if (!behaviourManager) return;
    // Comes before the jump step, which launches with the speed computed here.
    MovementManagement(behaviourManager->GetH(), behaviourManager->GetV());
    JumpManagement();
}

bool MoveBehaviour::InState(const char* tag) const {
    Animator* anim = behaviourManager ? behaviourManager->GetAnim() : nullptr;
    return anim && anim->GetCurrentAnimatorStateInfo(0).IsTag(tag);
}

void MoveBehaviour::MovementManagement(float h, float v) {
    BasicBehaviour* bb = behaviourManager.get();
    if (!bb) return;
    Rigidbody* body = bb->GetRigidBody();
    // A vault starts on the ground and keeps gravity off until it ends.
    if (bb->IsGrounded() && body && !isClimbing) body->useGravity = true;
    // The body keeps its heading during a vault, so that it stays in line with the probed points.
    if (!InState("Climb")) Rotating(h, v);
    speed = v;
    speedSeeker = Mathf::Clamp(speedSeeker, walkSpeed, runSpeed);
    speed *= speedSeeker;
    // Sprint replaces the scaled speed only when moving forward; backward input keeps its negative
    // speed.
    if (bb->IsSprinting() && speed > 0.f) speed = sprintSpeed;
    if (Animator* anim = bb->GetAnim())
        anim->SetFloat(speedFloat, speed, speedDampTime, Time::deltaTime());
}

// Faces the body along the camera's level heading, not the input direction, so sideways input
// strafes. Each call turns by the fraction turnSmoothing of the remaining angle.
Vector3 MoveBehaviour::Rotating(float h, float v) {
    BasicBehaviour* bb = behaviourManager.get();
    if (!bb || !bb->playerCamera) return Vec3::zero;
    Vector3 forward = bb->playerCamera->forward();
    forward.y = 0.f;
    forward = Vec3::Normalized(forward);
    Rigidbody* body = bb->GetRigidBody();
    // A camera looking straight up or down has no level direction, and LookRotation needs one, so
    // the turn is skipped.
    if (bb->IsMoving() && forward != Vec3::zero && body) {
        const Quaternion target = Quat::LookRotation(forward);
        body->MoveRotation(Quat::Slerp(body->rotation(), target, bb->turnSmoothing));
        bb->SetLastDirection(forward);
    }
    if (std::fabs(h) <= 0.9f && std::fabs(v) <= 0.9f) bb->Repositioning();
    return forward;
}

void MoveBehaviour::JumpManagement() {
    BasicBehaviour* bb = behaviourManager.get();
    Animator* anim = bb ? bb->GetAnim() : nullptr;
    Rigidbody* body = bb ? bb->GetRigidBody() : nullptr;
    if (!anim || !body) return;
    const bool airborne = anim->GetBool(jumpBool);
    // A request made off the ground stays pending until the body is grounded. This step only sets
    // up the launch; as airborne was read before, velocity is first applied on the next step.
    if (jump && !airborne && bb->IsGrounded()) {
        anim->SetBool(jumpBool, true);
        // Limits the launch speed: 4 becomes 1.2, which gives 5 * 1.2 = 6 along the body's forward
        // axis, while 1.4 stays 1.4.
        if (speed >= kSprintJumpLimit) speed = kSprintJumpSpeed;
        JumpDirection = transform()->TransformDirection({bb->GetH(), 0.f, speed});
        JumpForce = jumpIntertialForce + speed;
    } else if (airborne) {
        // JumpForce is the upward velocity itself, rewritten each step, so jumpHeight works as the
        // deceleration that wears it down.
        body->SetVelocity({kJumpPushScale * JumpDirection.x,
                           kJumpPushScale * JumpDirection.y + JumpForce,
                           kJumpPushScale * JumpDirection.z});
        JumpForce -= jumpHeight * Time::fixedDeltaTime();
        // Ground contact alone is not enough, because the body may still count as grounded just
        // after take-off. Clearing jump here allows the next request.
        if (JumpForce <= 0.f && bb->IsGrounded()) {
            anim->SetBool(groundedBool, true);
            jump = false;
            anim->SetBool(jumpBool, false);
        }
    }
}

void MoveBehaviour::Update() {
    if (!behaviourManager) return;
    const bool pressed = VirtualInput::GetButtonDown(jumpButton);
    VaultProbe probe;
    if (pressed && !isClimbing) probe = ProbeVault();
    if (pressed && behaviourManager->IsCurrentBehaviour(behaviourCode)) RequestJump(probe);
    if (isClimbing) FollowVault();
    // The desktop's crouch key feeds "Crouch"; the touch layout's cover button feeds "Cover".
    if (VirtualInput::GetButtonDown("Cover") || VirtualInput::GetButtonDown("Crouch")) {
        if (Animator* anim = behaviourManager->GetAnim())
            anim->SetBool("Crouch", !anim->GetBool("Crouch"));
    }
}

// Looks for a wall ahead, then its top, then the ground behind, and last for anything blocking the
// way over. A missing wall or top returns an empty probe, which RequestJump turns into a plain
// jump.
MoveBehaviour::VaultProbe MoveBehaviour::ProbeVault() {
    VaultProbe probe;
    const Transform* body = transform();
    const Vector3 position = body->position();
    const Quaternion rotation = body->rotation();
    const Vector3 forward = body->forward();
    if (!Physics::Raycast(position + Vec3::up * kWallProbeHeight, forward, hit0, kWallProbeLength,
                          ignoreLayers, kSolid))
        return probe;
    const Vector3 ledgeStart = hit0.point + rotation * kLedgeProbeStart;
    if (Physics::CheckSphere(ledgeStart, kInsideTest, ignoreLayers, kSolid)) {
        // The ledge probe starts inside the obstacle: its top is out of the probe's reach.
        probe.outOfReach = true;
        return probe;
    }
    if (!Physics::Raycast(ledgeStart, Vec3::down, hit1, kLedgeProbeLength, ignoreLayers, kSolid))
        return probe;
    RefineDown(hit1, ignoreLayers);
    probe.ran = true;
    probe.landing = Physics::Raycast(hit1.point + rotation * kLandingProbeStart, Vec3::down, hit2,
                                     kLandingProbeLength, ignoreLayers, kSolid);
    if (probe.landing) RefineDown(hit2, ignoreLayers);
    // Along the body's forward: an overhang is above the wall the body faces.
    const bool overhang = Physics::Raycast(hit0.point + rotation * kOverhangProbeStart, forward,
                                           kOverhangProbeLength, ignoreLayers, kSolid);
    const Vector3 ceilingStart = position + body->up() * kCeilingProbeHeight;
    // Only tops above 1.3 need this check: a ledge at 2.0 is probed over 0.7, one at 1.0 not at
    // all.
    const float ceilingReach = hit1.point.y - ceilingStart.y;
    const bool ceiling = ceilingReach > 0.f && Physics::Raycast(ceilingStart, body->up(),
                                                                ceilingReach, ignoreLayers, kSolid);
    GisP = hit1.point;
    GisP2 = hit2.point;
    GisP3 = position;
    // The headroom sphere starts clear of the ledge's surface (a sphere that starts touching
    // it would report a hit at once); its sweep still tops out MinWindowHeight above.
    RaycastHit above;
    // The centre starts 0.25 above the ledge, leaving the sphere's underside 0.05 clear. With
    // MinWindowHeight 1 it sweeps 0.85, up to 1.1.
    const float lift = kHeadroomRadius + 0.05f;
    const bool blocked = Physics::SphereCast(
        GisP + Vec3::up * lift, kHeadroomRadius, Vec3::up, above,
        std::max(0.f, MinWindowHeight + kHeadroomLift - lift), ignoreLayers, kSolid);
    probe.vaultable = !overhang && !ceiling && !blocked;
    // Starts 0.5 behind the ledge point and 0.2 above it, then sweeps 1 m forward across the top.
    const Vector3 beyondStart =
        GisP + Vec3::up * kBeyondLift + rotation * Vector3(0, 0, -kBeyondBack);
    if (Physics::SphereCast(beyondStart, kBeyondRadius, forward, hit, kBeyondLength, ignoreLayers,
                            kSolid)) {
        // A hit beyond 0.5 is past the ledge point, so there is room on top and the vault ends
        // there. Copying hit1 makes the landing as high as the ledge, so RequestJump keeps that
        // end. A nearer hit blocks the vault.
        if (hit.distance > kBeyondClear) {
            GisP2 = GisP;
            hit2 = hit1;
        } else {
            probe.vaultable = false;
        }
    }
    return probe;
}

void MoveBehaviour::RequestJump(const VaultProbe& probe) {
    const Transform* body = transform();
    // Both heights are relative to the feet and mean something only when the probe ran, which the
    // vault branch below checks.
    const float ledge = ToMillimetres(hit1.point.y - body->position().y);
    const float landing = ToMillimetres(hit2.point.y - body->position().y);
    if (probe.outOfReach) return;  // taller than any vault: neither a vault nor a jump
    if (probe.landing && landing < ledge) {
        // With a ledge at 1.0 and ground at -3, the vault ends 1 ahead of the ledge and 0.5 below
        // it, and the body falls from there. Ground at -0.3 stays the end point. Ground level with
        // the ledge or higher ends the vault on top.
        if (landing <= kDeepDrop) GisP2 = GisP + body->forward() + Vector3(0, -0.5f, 0);
    } else {
        GisP2 = GisP;
    }
    if (probe.ran && probe.landing && probe.vaultable) {
        Animator* anim = behaviourManager->GetAnim();
        int band = 0;
        // The band selects the animation through "climber": a ledge at 0.8 gives 1, at 1.3 gives
        // 2, at 2.0 gives 3. In band 3 YPosOnClimb lowers the mid-point of the path, here from 2.0
        // to 1.3.
        if (ledge > 0.4f && ledge < 1.0f) {
            band = 1;
            YPosOnClimb = 0.f;
        } else if (ledge > 1.0f && ledge < 1.6f) {
            band = 2;
            YPosOnClimb = 0.f;
        } else if (ledge > 1.6f && ledge <= 2.6f) {
            band = 3;
            YPosOnClimb = 0.7f;
        }
        if (band != 0 && anim) anim->SetInteger("climber", band);
        // Leaves before the jump request, so one press cannot start both.
        return;
    }
    if (!jump) jump = true;
}

void MoveBehaviour::FollowVault() {
    Animator* anim = behaviourManager->GetAnim();
    if (!anim) return;
    // A vault cut short by another state (healing, death) never sends its finish event.
    if (!InState("Climb") && !anim->IsInTransition(0)) {
        finish();
        return;
    }
    // Cleared once the vault is under way, so that the same request does not start another one.
    anim->SetInteger("climber", 0);
    const float p = anim->GetFloat("pos");
    const Vector3 passing = GisP - YPosOnClimb * Vec3::up;
    // The animation's "pos" value sets the place on the path: 0.25 is halfway from the start to
    // the ledge point, 0.75 halfway from there to the end. Above 1 the body stays where it is.
    if (p <= 0.5f)
        transform()->SetPosition(Vec3::Lerp(GisP3, passing, Mathf::Clamp01(2.f * p)));
    else if (p <= 1.f)
        transform()->SetPosition(Vec3::Lerp(passing, GisP2, Mathf::Clamp01(2.f * p - 1.f)));
}

void MoveBehaviour::SetVaultLayersWeight(float weight) {
    Animator* anim = behaviourManager ? behaviourManager->GetAnim() : nullptr;
    if (!anim) return;
    // Stops at the layers the animator has: with four layers the loop covers 1 to 3.
    const int last = std::min(kVaultLayersLast, anim->layerCount() - 1);
    for (int layer = kVaultLayersFirst; layer <= last; ++layer) anim->SetLayerWeight(layer, weight);
}

void MoveBehaviour::climb() {
    SetVaultLayersWeight(0.f);
    Rigidbody* body = behaviourManager ? behaviourManager->GetRigidBody() : nullptr;
    if (body) {
        // MovementManagement turns gravity back on for a grounded body unless isClimbing is set,
        // so both have to change together.
        body->useGravity = false;
        // The vault places the body itself; the bone colliders must not push it meanwhile.
        body->SetVelocity(Vec3::zero);
        body->SetKinematic(true);
    }
    if (Collider* c = GetComponent<Collider>()) c->SetEnabled(false);
    isClimbing = true;
}

// Undoes climb by writing fixed values, not saved ones, so it can be reached from the message as
// well as from FollowVault.
void MoveBehaviour::finish() {
    isClimbing = false;
    Rigidbody* body = behaviourManager ? behaviourManager->GetRigidBody() : nullptr;
    if (body) {
        body->SetKinematic(false);
        body->useGravity = true;
    }
    SetVaultLayersWeight(1.f);
    if (Collider* c = GetComponent<Collider>()) c->SetEnabled(true);
}

// Entry point for the vault's two messages, matched by exact name; the result tells whether the
// name was handled.
bool MoveBehaviour::HandleMessage(std::string_view name, const MessageArg&) {
    if (name == "climb") {
        climb();
        return true;
    }
    if (name == "finish") {
        finish();
        return true;
    }
    return false;
}

void MoveBehaviour::OnCollisionStay(const Collision&) {
    isColliding = true;
}

void MoveBehaviour::OnCollisionExit(const Collision&) {
    // Leaving one collider clears the flag even while another still touches; the next
    // OnCollisionStay sets it again.
    isColliding = false;
}
