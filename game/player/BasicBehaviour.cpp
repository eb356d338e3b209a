/*
 * Decides which of the player's behaviours gets each local step and keeps the state they share:
 * stick input, facing direction, ground contact, the temporary lock and the list of overrides.
 * Behaviours subscribe and register by code; RunSelected then steps either those with the current
 * code or the overriding ones. Update reads input and tests the ground, FixedUpdate and LateUpdate
 * hand out the steps, and when nothing takes a physics step the body is turned toward the last
 * direction.
 */
#include "game/player/BasicBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/GenericBehaviour.h"
#include "game/player/ShootBehaviour.h"
#include "game/player/ThirdPersonOrbitCam.h"

namespace {
constexpr float kHeightRayLength = 6.f;
// The ray reaches farther than the reported range, so a hit from 5 up to 6 is found but leaves
// "GHeight" as it was.
constexpr float kHeightReportLimit = 5.f;
constexpr float kGroundReach = 0.6f;

bool Runs(const GenericBehaviour* b) {
    return b && b->isActiveAndEnabled();
}
}  // namespace

// The components fetched here may be missing; the later code checks anim and rBody before using
// them.
void BasicBehaviour::Awake() {
    anim = GetComponent<Animator>();
    rBody = GetComponent<Rigidbody>();
    hFloat = StringToHash("H");
    vFloat = StringToHash("V");
    groundedBool = StringToHash("Grounded");
    shooBheavior = GetComponent<ShootBehaviour>();
    MeasureCollider();
}

void BasicBehaviour::Start() {
    // The scene sets playerCamera after adding the component.
    if (playerCamera) camScript = playerCamera->gameObject()->GetComponent<ThirdPersonOrbitCam>();
    // A collider that joined the physics world after Awake has its bounds only now.
    if (colExtents == Vec3::zero) MeasureCollider();
    // The player's other behaviours are added after this one.
    if (!shooBheavior) shooBheavior = GetComponent<ShootBehaviour>();
}

void BasicBehaviour::MeasureCollider() {
    if (Collider* c = GetComponent<Collider>()) colExtents = c->bounds().extents;
}

ThirdPersonOrbitCam* BasicBehaviour::GetCamScript() const {
    return camScript.get();
}

Rigidbody* BasicBehaviour::GetRigidBody() const {
    return rBody.get();
}

ShootBehaviour* BasicBehaviour::GetShoot() const {
    return shooBheavior.get();
}

Animator* BasicBehaviour::GetAnim() const {
    return anim.get();
}

void BasicBehaviour::Update() {
    h = VirtualInput::GetAxis("Horizontal");
    v = VirtualInput::GetAxis("Vertical");
    if (anim) {
        anim->SetFloat(hFloat, h);
        anim->SetFloat(vFloat, v);
    }
    sprint = VirtualInput::GetButton(sprintButton);
    if (IsSprinting()) {
        // Remembers that sprinting changed the view, so ResetFOV runs once when the sprint ends.
        // Resetting on every other frame would compete with the zoom AimBehaviour sets.
        changedFOV = true;
        if (camScript) camScript->SetFOV(sprintFOV);
    } else if (changedFOV) {
        if (camScript) camScript->ResetFOV();
        changedFOV = false;
    }
    // Passes on the ground state found by the previous Update, as TestGround runs after it.
    if (anim) anim->SetBool(groundedBool, isGround);
    TestGround();
}

void BasicBehaviour::TestGround() {
    const Vector3 feet = transform()->position();
    const int mask = GroundMask();
    RaycastHit hit;
    if (Physics::Raycast(feet, Vec3::down, hit, kHeightRayLength, mask,
                         QueryTriggerInteraction::Ignore) &&
        anim) {
        const bool falling = anim->GetCurrentAnimatorStateInfo(0).IsName("Fall");
        // isGround still holds the previous test's result here. The height is reported only in the
        // air and before the "Fall" state begins, so the value stays fixed during the fall.
        if (!falling && hit.distance < kHeightReportLimit && !isGround)
            anim->SetFloat("GHeight", hit.distance);
    }
    // With r = 0.3 the sphere's centre starts 0.6 above the feet and its underside 0.3 above. It
    // travels 0.3 + 0.6 = 0.9, so ground down to 0.6 below the feet counts. Starting above the
    // feet keeps the sphere from beginning inside the floor.
    const float r = colExtents.x;
    RaycastHit ground;
    isGround = Physics::SphereCast(feet + Vec3::up * (2.f * r), r, Vec3::down, ground,
                                   r + kGroundReach, mask, QueryTriggerInteraction::Ignore);
}

int BasicBehaviour::GroundMask() const {
    // Clears one bit of the mask: on layer 8 that is 1 << 8 = 256.
    return Physics::DefaultRaycastLayers & ~(1 << gameObject()->layer);
}

// A held lock puts the overrides aside, and the current behaviour is stepped even if another one
// holds the lock. The result stays false when overrides ran, which is why FixedUpdate also looks
// at their list.
bool BasicBehaviour::RunSelected(void (GenericBehaviour::*step)()) {
    bool ran = false;
    // Codes are name hashes and may be negative: any non-zero code holds the lock.
    if (behaviourLocked != 0 || overridingBehaviours.empty()) {
        // Going by index with the size read anew keeps the loop valid when a step subscribes a
        // behaviour and the vector reallocates.
        for (size_t i = 0; i < behaviours.size(); ++i) {
            GenericBehaviour* b = behaviours[i].get();
            if (Runs(b) && b->GetBehaviourCode() == currentBehaviour) {
                ran = true;
                (b->*step)();
            }
        }
    } else {
        for (size_t i = 0; i < overridingBehaviours.size(); ++i)
            if (GenericBehaviour* b = overridingBehaviours[i].get()) (b->*step)();
    }
    return ran;
}

void BasicBehaviour::FixedUpdate() {
    const bool ran = RunSelected(&GenericBehaviour::LocalFixedUpdate);
    // Reached with no override listed and no current behaviour running: gravity is switched back
    // on in case a behaviour had turned it off.
    if (!ran && overridingBehaviours.empty()) {
        if (rBody) rBody->useGravity = true;
        Repositioning();
    }
}

void BasicBehaviour::LateUpdate() {
    RunSelected(&GenericBehaviour::LocalLateUpdate);
}

// Subscribe a behaviour once only: there is no check for duplicates, and a second entry would run
// its step twice. A manager already set on the behaviour is kept.
void BasicBehaviour::SubscribeBehaviour(GenericBehaviour* behaviour) {
    if (!behaviour) return;
    if (!behaviour->behaviourManager) behaviour->behaviourManager = this;
    behaviours.push_back(behaviour);
}

void BasicBehaviour::RegisterDefaultBehaviour(int code) {
    defaultBehaviour = code;
    currentBehaviour = code;
}

void BasicBehaviour::RegisterBehaviour(int code) {
    if (currentBehaviour == defaultBehaviour) currentBehaviour = code;
}

void BasicBehaviour::UnregisterBehaviour(int code) {
    if (currentBehaviour == code) currentBehaviour = defaultBehaviour;
}

bool BasicBehaviour::OverrideWithBehaviour(GenericBehaviour* behaviour) {
    if (!behaviour || IsOverriding(behaviour)) return false;
    // Only the change from no override to one is announced, before the newcomer joins the list;
    // further overrides arrive without a call to OnOverride.
    if (overridingBehaviours.empty()) {
        for (size_t i = 0; i < behaviours.size(); ++i) {
            GenericBehaviour* b = behaviours[i].get();
            if (Runs(b) && b->GetBehaviourCode() == currentBehaviour) b->OnOverride();
        }
    }
    overridingBehaviours.push_back(behaviour);
    return true;
}

bool BasicBehaviour::RevokeOverridingBehaviour(GenericBehaviour* behaviour) {
    auto it = std::find_if(overridingBehaviours.begin(), overridingBehaviours.end(),
                           [&](const Ref<GenericBehaviour>& r) { return r.get() == behaviour; });
    // The null check matters even after a match, because a null argument equals an entry whose
    // reference reads null.
    if (!behaviour || it == overridingBehaviours.end()) return false;
    overridingBehaviours.erase(it);
    return true;
}

bool BasicBehaviour::IsOverriding(GenericBehaviour* behaviour) const {
    if (!behaviour) return !overridingBehaviours.empty();
    for (const Ref<GenericBehaviour>& r : overridingBehaviours)
        if (r.get() == behaviour) return true;
    return false;
}

// A caller passing its own code is not blocked by its own lock; with the default 0, whoever holds
// the lock counts.
bool BasicBehaviour::GetTempLockStatus(int code) const {
    return behaviourLocked != 0 && behaviourLocked != code;
}

// Locks do not nest: a request while another code holds the lock is dropped, and one unlock by the
// holder frees it however often it locked.
void BasicBehaviour::LockTempBehaviour(int code) {
    if (behaviourLocked == 0) behaviourLocked = code;
}

void BasicBehaviour::UnlockTempBehaviour(int code) {
    if (behaviourLocked == code) behaviourLocked = 0;
}

bool BasicBehaviour::IsSprinting() const {
    return sprint && IsMoving() && CanSprint();
}

// One refusal is enough, and it counts from every subscribed behaviour, even one that is disabled
// or not current.
bool BasicBehaviour::CanSprint() const {
    for (const Ref<GenericBehaviour>& r : behaviours)
        if (r && !r->AllowSprint()) return false;
    for (const Ref<GenericBehaviour>& r : overridingBehaviours)
        if (r && !r->AllowSprint()) return false;
    return true;
}

void BasicBehaviour::Repositioning() {
    if (lastDirection == Vec3::zero || !rBody) return;
    lastDirection.y = 0.f;
    const Quaternion target = Quat::LookRotation(lastDirection);
    // Covers a fixed share of the remaining angle per step: from 90 degrees off, 0.06 turns 5.4
    // and leaves 84.6, so the turn slows as it nears the target.
    rBody->MoveRotation(Quat::Slerp(rBody->rotation(), target, turnSmoothing));
}
