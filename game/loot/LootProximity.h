#pragma once
// LootProximity: on the parent of the loot laid out with the map, it lets only the items
// near the player run their per-frame work. A few children are tested per frame; an item
// that has settled and lies farther than wakeDistance from the player is switched off, and
// switched on again once the player comes nearer. An item still falling or listed stays on.
// When it starts (before the items, which it precedes) it hands every item the pickup list
// and the player, which each item would otherwise look up by name through all of the map's
// objects.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Transform;

class LootProximity : public Behaviour {
    ZF_COMPONENT(LootProximity)
  public:
    LootProximity() = default;
    // Far beyond the listing distance, so that an item is on again well before the player
    // reaches it, even running, between two tests of the same item.
    float wakeDistance = 30.f;
    int checksPerFrame = 8;
    Ref<Transform> player;  // the object named "Player", found when unset

    void Start() override;
    void Update() override;

  private:
    int next_ = 0;
};
