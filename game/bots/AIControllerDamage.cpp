// Hits, zone damage, the death sequence and the loot box.
#include "game/bots/AIController.h"

void AIController::TakeDamage(Vector3, Vector3, float, std::string, int) {}
void AIController::ZoneDamage(float, Vector3, float) {}
Sequence AIController::die() {
    co_return;
}
void AIController::DropLoot() {}
