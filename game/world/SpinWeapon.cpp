/*
 * Turns the object in proportion to the frame time: at the defaults a 0.02 s frame gives 100 *
 * 0.02 = 2 degrees.
 */
#include "game/world/SpinWeapon.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SpinWeapon::Update() {
    if (!isActive) return;
    transform()->Rotate(factor * angularSpeed * Time::deltaTime());
}
