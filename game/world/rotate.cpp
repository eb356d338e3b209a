/*
 * Spins the object steadily about z; a 0.5 s frame turns it by -30 degrees.
 */
#include "game/world/rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void rotate::Update() {
    transform()->Rotate({0.f, 0.f, kDegreesPerSecond * Time::deltaTime()});
}
