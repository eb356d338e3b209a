#pragma once
// Animation controller of the bots.
#include "engine/anim/AnimatorController.h"

// The bots' controller: the parameters the bot code writes ("Speed", "V", "H", "Weapon",
// "Aim", "Crouch", "Reload", "look", "ChangeWeapon", "Jump", "die", "Grounded"), the
// states it tests ("Looking Around" on layer 0; "rifle_idle", "rifle_aim", "rifle_shot"
// on layer 2, "rifle_shot" also on layer 3 while it aims, where other bots look for it;
// "Dance"), and the reload animation whose end calls EndReloadWeapon.
AnimatorControllerPtr BotAnimatorController();
// The player's controller is in PlayerAnimator.h.
