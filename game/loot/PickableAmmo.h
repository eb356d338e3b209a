#pragma once
// PickableAmmo: a box of bullets of one kind. Taken even when the player has no bag to put
// them in (then nothing is added).
#include "game/loot/LootPickup.h"
#include "game/player/WeaponTypes.h"

class PickableAmmo : public LootPickup {
    ZF_COMPONENT(PickableAmmo)
  public:
    PickableAmmo() = default;
    BulletType bulletType = Ammo_556;
    int Ammo = 20;  // bullets in the box

  protected:
    // The list's content is the child "Viewport/Content" of the list root by name.
    Transform* FindItemView(GameObject* listRoot) const override;
    void Give(PlayerHealthManager* health, ClothManager* outfit) override;
};
