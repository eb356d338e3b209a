#pragma once
// dkCameraController: a simple follow camera. Every physics step it looks at its target and
// eases a tenth of the way to a point Height above and Distance behind the target, both
// measured along the camera's own axes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Transform;

class dkCameraController : public Behaviour {
    ZF_COMPONENT(dkCameraController)
  public:
    dkCameraController() = default;
    Ref<Transform> target;
    float Distance = 5.f;
    float Height = 5.f;

    static constexpr float kEase = 0.1f;  // of the way to the follow point per physics step

    void FixedUpdate() override;
};
