// Firing, shot resolution and effects, the reload, the hand and aim pass, Dance.
#include "game/bots/AIController.h"

void AIController::shoot() {}
Sequence AIController::ShootDelay() {
    co_return;
}
void AIController::DrawShoot(Vector3, Vector3, Transform*, bool, bool, bool) {}
Sequence AIController::ReloadWeapon() {
    co_return;
}
void AIController::EndReloadWeapon() {}
void AIController::HandAndAimPass() {}
void AIController::Dance() {}
