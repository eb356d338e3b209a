#pragma once
// LootBox: the crate a dead bot leaves behind. When switched on it puts itself on the ground
// below with one ray. It has no collider of its own: shots, rays and walkers pass through.
// The items inside are the normal pickups (children at its origin, hidden in it), each listing
// itself while the player stands within 2 m. Every item costs a little each frame, and boxes
// pile up over a match, so the box keeps its items switched off while the player is far.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Transform;

class LootBox : public Behaviour {
    ZF_COMPONENT(LootBox)
  public:
    LootBox() = default;
    static constexpr float kGroundRayLength = 50.f;
    // Far beyond the listing distance, so that the items are on again well before a running
    // player reaches them between two checks.
    static constexpr float kWakeDistance = 30.f;
    static constexpr float kCheckInterval = 0.25f;  // seconds of game time
    // Whether the ray found ground when the box was switched on.
    bool grounded = false;
    Ref<Transform> player;  // the object named "Player", found when unset

    void OnEnable() override;

  private:
    Sequence WatchPlayer();
    void SetItemsActive(bool active);
};
