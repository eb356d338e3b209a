#include "game/player/dkCameraController.h"

#include "engine/core/Transform.h"

void dkCameraController::FixedUpdate() {
    if (!target) return;
    Transform* self = transform();
    self->LookAt(target.get());
    // Behind means toward the camera: the camera looks along +Z at the target.
    const Vector3 follow = target->position() + self->TransformDirection({0.f, Height, -Distance});
    self->SetPosition(Vec3::Lerp(self->position(), follow, kEase));
}
