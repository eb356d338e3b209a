#pragma once
// AidKit: one aid kit on the ground. Taken even when the player carries the most kits allowed
// (then nothing is added).
#include "game/loot/LootPickup.h"

class AidKit : public LootPickup {
    ZF_COMPONENT(AidKit)
  public:
    AidKit() = default;

  protected:
    // An aid kit looks for the player only once the list is found.
    bool FindsPlayerWithoutList() const override { return false; }
    void Give(PlayerHealthManager* health, ClothManager* outfit) override;
};
