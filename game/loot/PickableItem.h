#pragma once
// PickableItem: a helmet or a bag on the ground. Taking a helmet puts it on the player and
// gives its full protection (replacing what is left of the old one); taking a bag sets the
// bag level that governs how much the player can carry.
#include "game/loot/LootPickup.h"
#include "game/player/WeaponTypes.h"

class PickableItem : public LootPickup {
    ZF_COMPONENT(PickableItem)
  public:
    PickableItem() = default;
    int ItemID = 0;  // index in the helmet/hat list or the bag list of the outfit
    int itemHealth = 100;
    float collHeight = 0.2f;
    ItemType itemT = Helmet;

  protected:
    float RestHeight() const override { return collHeight; }
    void Give(PlayerHealthManager* health, ClothManager* outfit) override;
};
