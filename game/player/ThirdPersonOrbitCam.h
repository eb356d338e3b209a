#pragma once
// ThirdPersonOrbitCam: the orbit camera on the camera object. It turns with "Mouse X" and
// "Mouse Y" at the saved sensitivities, clamps the pitch, applies recoil, eases its field
// of view and offsets, and pulls itself toward the player in front of walls so that the
// player stays visible. Bots and trigger volumes never block the view.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Animator;
class Camera;
class SavePlayerData;
class Transform;
struct RaycastHit;

class ThirdPersonOrbitCam : public Behaviour {
    ZF_COMPONENT(ThirdPersonOrbitCam)
  public:
    ThirdPersonOrbitCam() = default;

    // The player. Set in the scene.
    Ref<Transform> player;
    // Pivot offset in the player's yaw frame.
    Vector3 pivotOffset{0, 1, 0};
    // Camera offset from the pivot in the camera's frame.
    Vector3 camOffset{0.4f, 0.5f, -2.f};
    // Easing rate of the offsets, per second.
    float smooth = 10.f;
    // Degrees per frame at full stick, before the sensitivity.
    float horizontalAimingSpeed = 6.f;
    float verticalAimingSpeed = 6.f;
    float maxVerticalAngle = 30.f;
    float minVerticalAngle = -60.f;
    // Names of the camera axes (the axes read are always "Mouse X" and "Mouse Y").
    std::string XAxis = "Mouse X";
    std::string YAxis = "Mouse Y";
    float angleH = 0.f;
    float angleV = 0.f;
    Ref<Transform> cam;
    Vector3 relCameraPos{0};
    // Reach of the visibility test: the start distance to the player less 0.5 m.
    float relCameraPosMag = 0.f;
    Vector3 smoothPivotOffset{0};
    Vector3 smoothCamOffset{0};
    Vector3 targetPivotOffset{0};
    Vector3 targetCamOffset{0};
    float defaultFOV = 60.f;
    float targetFOV = 60.f;
    float targetMaxVerticalAngle = 30.f;
    float deltaH = 0.f;
    Vector3 firstDirection{0};
    Vector3 directionToLock{0};
    // Pitch kick in degrees, decaying toward 0 by 5 degrees per second.
    float recoilAngle = 0.f;
    Vector3 forwardHorizontalRef{0};
    float leftRelHorizontalAngle = 0.f;
    float rightRelHorizontalAngle = 0.f;
    Ref<SavePlayerData> playerData;
    Ref<Camera> camera1;

    // Places the camera behind the player and takes the start values (fields are set
    // by the scene after the component is added, so this waits for Start).
    void Start() override;
    void LateUpdate() override;

    void SetTargetOffsets(const Vector3& pivot, const Vector3& camera);
    void ResetTargetOffsets();
    void SetXCamOffset(float x) { targetCamOffset.x = x; }
    void SetYCamOffset(float y) { targetCamOffset.y = y; }
    void ResetYCamOffset() { targetCamOffset.y = camOffset.y; }
    void SetFOV(float fov) { targetFOV = fov; }
    void ResetFOV() { targetFOV = defaultFOV; }
    void SetMaxVerticalAngle(float angle) { targetMaxVerticalAngle = angle; }
    void ResetMaxVerticalAngle() { targetMaxVerticalAngle = maxVerticalAngle; }
    void BounceVertical(float degrees) { recoilAngle = degrees; }
    // Turns toward a world point (auto-aim): yaw by twice its sideways offset, pitch by
    // its height, in the camera's frame, 0.3 m below the point.
    void setAim(const Vector3& position);
    // Limits the yaw to [left, right] degrees around forward; a zero forward frees it.
    void ToggleClampHorizontal(float left = 0.f, float right = 0.f,
                               const Vector3& forward = Vec3::zero);
    // Keeps the yaw following a direction as it turns (cover).
    void LockOnDirection(const Vector3& direction);
    void UnlockOnDirection();
    float GetCurrentPivotMagnitude(const Vector3& finalPivotOffset) const;
    float GetH() const { return angleH; }

    // Whether the player is visible from position (both ways, distance long outward).
    bool DoubleViewingPosCheck(const Vector3& position, float distance) const;
    bool ViewingPosCheck(const Vector3& position, float deltaPlayerHeight) const;
    bool ReverseViewingPosCheck(const Vector3& position, float deltaPlayerHeight,
                                float maxDistance) const;

  protected:
    ThirdPersonOrbitCam(const ThirdPersonOrbitCam&) = default;

  private:
    void TurnWithStick(float dt);
    void FollowDirectionLock();
    void ClampHorizontal();
    // The camera offset after pulling it in front of obstacles.
    Vector3 ClearCamOffset(const Quaternion& yaw, const Quaternion& aim) const;
    // Whether a hit of the visibility rays leaves the view open.
    bool SeesThrough(const RaycastHit& hit) const;
    float PlayerHalfHeight() const;
    int ViewMask() const;

    Ref<Animator> playerAnim_;
    bool started_ = false;
};
