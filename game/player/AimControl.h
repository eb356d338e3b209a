#pragma once
// AimControl: what the shooting behaviour needs of the player's aiming behaviour: a request
// to raise the weapon while the fire button is held, the auto-aim state that removes the
// spread of shots, the crosshair it draws, and releasing the aim button on a weapon change.
// The aiming behaviour on the player implements it; without one the player fires unaided.
#include <memory>
#include <string_view>

#include "game/player/GenericBehaviour.h"

class Sprite;

class AimControl : public GenericBehaviour {
  public:
    // Called every frame the fire button is held: raise the weapon (hip fire).
    virtual void Shoot() = 0;
    // Releases the aim button, as when the weapon in hand changes.
    virtual void ResetAim() = 0;
    // Aim mode is on (shots then fly without spread).
    virtual bool IsAimOn() const = 0;
    // The crosshair drawn at the screen centre; null draws none.
    std::shared_ptr<Sprite> crosshair;

  protected:
    explicit AimControl(std::string_view className) : GenericBehaviour(className) {}
};
