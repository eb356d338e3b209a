/*
 * Flies a camera by mouse and keyboard. AddLook only sums the motion of arriving events; Update
 * spends that sum once a frame, rebuilds the rotation from yaw and pitch without roll, then moves.
 */
#include "engine/desktop/FlyCamera.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void FlyCamera::PlaceAt(const Vector3& position, const Quaternion& rotation) {
    transform()->SetPosition(position);
    Vector3 e = Quat::EulerAngles(rotation);
    yaw = e.y;
    // Brings an upward tilt such as 350 to -10; left at 350, the clamp in Update would turn it
    // into 89.
    pitch = e.x > 180.f ? e.x - 360.f : e.x;
    transform()->SetRotation(Quat::Euler(pitch, yaw, 0));
}

void FlyCamera::AddLook(float dx, float dy) {
    pendingDx_ += dx;
    pendingDy_ += dy;
}

void FlyCamera::Update() {
    yaw += pendingDx_ * sensitivity;
    pitch = Mathf::Clamp(pitch + pendingDy_ * sensitivity, -89.f, 89.f);
    pendingDx_ = pendingDy_ = 0;
    Quaternion rot = Quat::Euler(pitch, yaw, 0);
    transform()->SetRotation(rot);
    // Real time, so the camera still flies while the match is paused.
    float dt = Time::unscaledDeltaTime();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (!keys) return;
    Vector3 move(0);
    if (keys[SDL_SCANCODE_W]) move += Vec3::forward;
    if (keys[SDL_SCANCODE_S]) move += Vec3::back;
    if (keys[SDL_SCANCODE_D]) move += Vec3::right;
    if (keys[SDL_SCANCODE_A]) move += Vec3::left;
    // W/A/S/D follow the view, while E and Q, added after the rotation, stay vertical.
    Vector3 world = rot * move;
    if (keys[SDL_SCANCODE_E]) world += Vec3::up;
    if (keys[SDL_SCANCODE_Q]) world += Vec3::down;
    float v = speed * ((keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT]) ? 5.f : 1.f);
    // Normalized, so two keys together fly no faster than one.
    transform()->SetPosition(transform()->position() + Vec3::Normalized(world) * v * dt);
}
