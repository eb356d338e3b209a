#pragma once
// HealthManager: the receiver of hits on bots. A shooter finds it on the rigid body that
// owns the struck collider and calls TakeDamage; the base does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class HealthManager : public Behaviour {
  public:
    // location, direction: world; damage in health points; name, weaponID: the attacker.
    virtual void TakeDamage(Vector3 location, Vector3 direction, float damage, std::string name,
                            int weaponID) {
        (void)location, (void)direction, (void)damage, (void)name, (void)weaponID;
    }
};
