#pragma once
// LootBox: the crate a dead bot leaves behind. When switched on it puts itself on the ground
// below with one ray. It has no collider of its own: shots, rays and walkers pass through.
// The items inside are the normal pickups (children at its origin, hidden in it), each listing
// itself while the player stands within 2 m.
#include "engine/core/Component.h"

class LootBox : public Behaviour {
    ZF_COMPONENT(LootBox)
  public:
    LootBox() = default;
    static constexpr float kGroundRayLength = 50.f;
    // Whether the ray found ground when the box was switched on.
    bool grounded = false;

    void OnEnable() override;
};
