#pragma once
// WeaponHand: the player's weapon slots as the health behaviour works them: the slot in
// hand, the reserve of the weapon in it, switching slots and dropping the weapon. The
// player's shooting behaviour implements it.
#include <string_view>

#include "game/player/WeaponInventory.h"
#include "game/player/WeaponTypes.h"

class WeaponHand : public WeaponInventory {
  public:
    // Slot in hand: 0 empty hands, 1 the short weapon, 2 and 3 long weapons.
    int activeWeapon = 0;

    // Reserve (bullets outside the magazine) of the weapon in hand; 0 with empty hands.
    virtual int GetBullets() const = 0;
    // Sets (does not add to) the reserve of the weapon in hand; nothing with empty hands.
    virtual void FillBullets(int count) = 0;
    // Ammunition kind of the weapon in hand.
    virtual BulletType getCurrentBulletType() const = 0;
    // Takes the weapon of `slot` into hand (0 puts it away); returns the slot held before.
    virtual int SelectWeapon(int slot) = 0;
    // The weapon in hand falls to the ground; nothing with empty hands.
    virtual void dropWeapon() = 0;

  protected:
    explicit WeaponHand(std::string_view className) : WeaponInventory(className) {}
};
