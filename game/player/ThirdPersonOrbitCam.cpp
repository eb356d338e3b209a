/*
 * Turns stick input into a yaw and a pitch and places the camera around the player from them. Each
 * LateUpdate changes the angles first, then sets the rotation, then finds an unblocked offset and
 * eases the position towards it. The public setters only change angles, targets or lock state, so
 * their effect shows at the next LateUpdate. Nothing moves until Start has found a player.
 */
#include "game/player/ThirdPersonOrbitCam.h"

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "game/persistence/SavePlayerData.h"

namespace {
constexpr float kPullInStep = 0.5f;
constexpr float kAimPointDrop = 0.3f;

// The turn per frame is not scaled by frame time; the clamp to -1..1 caps it at the aiming speed
// times the sensitivity.
float StickAxis(const char* name) {
    return Mathf::Clamp(VirtualInput::GetAxis(name), -1.f, 1.f);
}

}  // namespace

void ThirdPersonOrbitCam::Start() {
    cam = transform();
    camera1 = Camera::main();
    playerData = FindObjectOfType<SavePlayerData>();
    smoothPivotOffset = targetPivotOffset = pivotOffset;
    smoothCamOffset = targetCamOffset = camOffset;
    targetMaxVerticalAngle = maxVerticalAngle;
    if (camera1) defaultFOV = targetFOV = camera1->fieldOfView;
    if (!player) {
        Debug::LogWarning("ThirdPersonOrbitCam: no player to follow");
        return;
    }
    playerAnim_ = player->gameObject()->GetComponentInChildren<Animator>();
    cam->SetPositionAndRotation(player->position() + pivotOffset + camOffset, Quat::identity);
    relCameraPos = cam->position() - player->position();
    // Length of the sight ray cast from the camera towards the player, 0.5 shorter than the
    // starting distance between them.
    relCameraPosMag = Vec3::Magnitude(relCameraPos) - 0.5f;
    angleH = player->eulerAngles().y;
    started_ = true;
}

void ThirdPersonOrbitCam::LateUpdate() {
    if (!started_ || !player) return;
    const float dt = Time::deltaTime();
    TurnWithStick(dt);
    FollowDirectionLock();
    ClampHorizontal();

    const Quaternion yaw = Quat::Euler(0.f, angleH, 0.f);
    const Quaternion aim = Quat::Euler(-angleV, angleH, 0.f);
    cam->SetRotation(aim);
    if (camera1) camera1->fieldOfView = Mathf::Lerp(camera1->fieldOfView, targetFOV, 10.f * dt);

    const Vector3 offset = ClearCamOffset(yaw, aim);
    // The share of the remaining way covered this frame: smooth 10 at 0.02 s gives 0.2. The clamp
    // stops a long frame from overshooting.
    const float ease = Mathf::Clamp01(smooth * dt);
    smoothPivotOffset = Vec3::Lerp(smoothPivotOffset, targetPivotOffset, ease);
    smoothCamOffset = Vec3::Lerp(smoothCamOffset, offset, ease);
    // The pivot turns with yaw alone, so looking up or down swings the camera around it without
    // tilting the pivot itself.
    cam->SetPosition(player->position() + yaw * smoothPivotOffset + aim * smoothCamOffset);

    if (recoilAngle > 0.f)
        recoilAngle -= 5.f * dt;
    else if (recoilAngle < 0.f)
        recoilAngle += 5.f * dt;
}

void ThirdPersonOrbitCam::TurnWithStick(float dt) {
    const bool aiming = playerAnim_ && playerAnim_->GetBool("Aim");
    float sx = 1.f, sy = 1.f;
    if (playerData) {
        sx = aiming ? playerData->AimSX : playerData->CamSX;
        sy = aiming ? playerData->AimSY : playerData->CamSY;
    }
    angleH += StickAxis("Mouse X") * horizontalAimingSpeed * sx;
    angleV += StickAxis("Mouse Y") * verticalAimingSpeed * sy;
    angleV = Mathf::Clamp(angleV, minVerticalAngle, targetMaxVerticalAngle);
    // Recoil is added after the clamp, so it can pass the limit until the next frame clamps again.
    // An angle of 2 at 0.02 s adds 0.4 degrees.
    angleV = Mathf::LerpAngle(angleV, angleV + recoilAngle, 10.f * dt);
}

void ThirdPersonOrbitCam::FollowDirectionLock() {
    if (firstDirection == Vec3::zero) return;
    // Last frame's correction comes out before the new one goes in, so only the change counts: a
    // lock that turned from 10 to 12 degrees moves the yaw by 2.
    angleH -= deltaH;
    directionToLock.y = 0.f;
    deltaH = Vec3::Angle(firstDirection, directionToLock);
    if (Vec3::Cross(firstDirection, directionToLock).y < 0.f) deltaH = -deltaH;
    angleH += deltaH;
}

void ThirdPersonOrbitCam::ClampHorizontal() {
    if (forwardHorizontalRef == Vec3::zero) return;
    // This is still last frame's view, because LateUpdate sets the new rotation after this call.
    const Vector3 forward = cam->forward();
    const float a = Vec3::Angle(forward, forwardHorizontalRef);
    const bool negative = Vec3::Cross(forward, forwardHorizontalRef).y < 0.f;
    const float i = StickAxis("Mouse X") * horizontalAimingSpeed;
    if ((negative && a < leftRelHorizontalAngle && i > 0.f) ||
        (!negative && i < 0.f && a > rightRelHorizontalAngle))
        angleH -= i;
}

Vector3 ThirdPersonOrbitCam::ClearCamOffset(const Quaternion& yaw, const Quaternion& aim) const {
    const Vector3 base = player->position() + yaw * targetPivotOffset;
    Vector3 offset = targetCamOffset;
    if (offset.z > 0.f) return offset;
    for (int k = 0;; ++k) {
        // Steps from the wanted distance towards the pivot. From -1 it tries -1 and -0.5, then
        // takes 0 unchecked; from -1.2 it tries -1.2, -0.7 and -0.2, and keeps -0.2 even if that
        // is blocked.
        float z = targetCamOffset.z + kPullInStep * (float)k;
        if (z > 1e-4f) break;
        if (z > -1e-4f) z = 0.f;  // a whole number of steps lands on 0 exactly
        offset.z = z;
        if (z == 0.f || DoubleViewingPosCheck(base + aim * offset, std::fabs(z))) break;
    }
    return offset;
}

int ThirdPersonOrbitCam::ViewMask() const {
    // The player never blocks its own view; leaving its own layer (when it has one) out
    // spares the rays its colliders.
    const int own = player->gameObject()->layer;
    // On layer 0 the mask stays whole, since clearing that bit would also hide everything else on
    // the default layer from the rays.
    return own == 0 ? Physics::DefaultRaycastLayers : Physics::DefaultRaycastLayers & ~(1 << own);
}

float ThirdPersonOrbitCam::PlayerHalfHeight() const {
    const CapsuleCollider* capsule = player->gameObject()->GetComponent<CapsuleCollider>();
    return capsule ? capsule->height * 0.5f : 0.f;
}

bool ThirdPersonOrbitCam::DoubleViewingPosCheck(const Vector3& position, float distance) const {
    const float h = PlayerHalfHeight();
    // Both directions must be clear. Without a capsule the height is 0 and the rays use the
    // player's position itself.
    return ViewingPosCheck(position, h) && ReverseViewingPosCheck(position, h, distance);
}

bool ThirdPersonOrbitCam::SeesThrough(const RaycastHit& hit) const {
    if (!hit.collider) return true;
    if (hit.collider->isTrigger) return true;
    if (hit.transform == player.get() || hit.transform == cam.get()) return true;
    // Bots and players standing in between do not pull the camera in.
    return hit.collider->CompareTag("Enemy") || hit.collider->CompareTag("Player");
}

bool ThirdPersonOrbitCam::ViewingPosCheck(const Vector3& position, float deltaPlayerHeight) const {
    const Vector3 target = player->position() + Vec3::up * deltaPlayerHeight;
    for (const RaycastHit& hit :
         Physics::RaycastAll(position, target - position, relCameraPosMag, ViewMask()))
        if (!SeesThrough(hit)) return false;
    return true;
}

bool ThirdPersonOrbitCam::ReverseViewingPosCheck(const Vector3& position, float deltaPlayerHeight,
                                                 float maxDistance) const {
    const Vector3 origin = player->position() + Vec3::up * deltaPlayerHeight;
    // Measured from the player's position but cast from the raised origin, so the ray runs
    // parallel to that line instead of ending at the camera position.
    const Vector3 direction = position - player->position();
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, maxDistance, ViewMask()))
        if (!SeesThrough(hit)) return false;
    return true;
}

void ThirdPersonOrbitCam::SetTargetOffsets(const Vector3& pivot, const Vector3& camera) {
    targetPivotOffset = pivot;
    targetCamOffset = camera;
}

void ThirdPersonOrbitCam::ResetTargetOffsets() {
    targetPivotOffset = pivotOffset;
    targetCamOffset = camOffset;
}

void ThirdPersonOrbitCam::setAim(const Vector3& position) {
    if (!cam) return;
    // The local offset is used directly as degrees: a lowered point 0.5 right and 0.2 up adds 1 to
    // the yaw and 0.2 to the pitch. One call is therefore a nudge, not a full turn onto the point.
    const Vector3 p = cam->InverseTransformPoint(position - kAimPointDrop * Vec3::up);
    angleH += 2.f * p.x;
    angleV += p.y;
}

void ThirdPersonOrbitCam::ToggleClampHorizontal(float left, float right, const Vector3& forward) {
    // A zero forward switches the clamp off.
    leftRelHorizontalAngle = left;
    rightRelHorizontalAngle = right;
    forwardHorizontalRef = forward;
}

void ThirdPersonOrbitCam::LockOnDirection(const Vector3& direction) {
    // The first call fixes the reference direction; later calls only ease the current one, and the
    // yaw follows the angle between the two.
    if (firstDirection == Vec3::zero) firstDirection = Vec3::Flat(direction);
    directionToLock =
        Vec3::Lerp(directionToLock, direction, Mathf::Clamp01(0.15f * smooth * Time::deltaTime()));
}

void ThirdPersonOrbitCam::UnlockOnDirection() {
    // Clearing the correction without subtracting it leaves the yaw where the lock had turned it.
    deltaH = 0.f;
    firstDirection = directionToLock = Vec3::zero;
}

float ThirdPersonOrbitCam::GetCurrentPivotMagnitude(const Vector3& finalPivotOffset) const {
    // How far the eased pivot still is from the given one; it nears 0 as the easing towards that
    // pivot settles.
    return Vec3::Magnitude(finalPivotOffset - smoothPivotOffset);
}
