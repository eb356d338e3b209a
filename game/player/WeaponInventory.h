#pragma once
// WeaponInventory: the player behaviour that weapons are handed to when the player taps
// one in the pickup list (the player's shooting behaviour derives from it).
#include <string_view>

#include "game/player/GenericBehaviour.h"

class InteractiveWeapon;

class WeaponInventory : public GenericBehaviour {
  public:
    // Takes `newWeapon` into the player's weapon slots; the weapon is alive at the call.
    virtual void AddWeapon(InteractiveWeapon* newWeapon) = 0;
    // The weapon in the active slot; null with empty hands.
    virtual InteractiveWeapon* getWeapon() const { return nullptr; }

  protected:
    explicit WeaponInventory(std::string_view className) : GenericBehaviour(className) {}
};
