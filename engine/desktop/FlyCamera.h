#pragma once
// A free camera for looking at the match before the player can move: W/A/S/D fly,
// Q/E down and up, Shift fast, the mouse turns it (pointer captured while engaged).
// DesktopInput creates it in the match scene when its key is pressed and hands its
// Camera to the renderer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FlyCamera : public Behaviour {
    ZF_COMPONENT(FlyCamera)
  public:
    float speed = 20.f;         // metres per second (x5 with Shift)
    float sensitivity = 0.15f;  // degrees per pixel of mouse motion
    float yaw = 0.f, pitch = 0.f;

    // Puts the camera at a pose (its yaw and pitch follow the rotation).
    void PlaceAt(const Vector3& position, const Quaternion& rotation);
    // Mouse motion in pixels since the last frame.
    void AddLook(float dx, float dy);
    void Update() override;

  private:
    float pendingDx_ = 0, pendingDy_ = 0;
};
