#pragma once
// SpinWeapon: while isActive, turns its object about its own axes by factor * angularSpeed
// degrees per second of game time (by default 100 degrees per second about y).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SpinWeapon : public Behaviour {
    ZF_COMPONENT(SpinWeapon)
  public:
    SpinWeapon() = default;
    bool isActive = true;
    float factor = 1.f;
    Vector3 angularSpeed{0.f, 100.f, 0.f};  // degrees per second about x, y, z

    void Update() override;
};
