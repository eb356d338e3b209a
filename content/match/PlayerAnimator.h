#pragma once
// The player's animation controller.
//
// Parameters: floats "Speed", "V", "H", "GHeight", "pos"; ints "Weapon", "climber";
// bools "Aim", "Crouch", "Reload", "Jump", "Grounded" (true), "Cover", "Corner",
// "BlockedAim", "Die"; triggers "ChangeWeapon", "Shooting", "heal".
// Base Layer: "Idle"; "Locomotion" (root motion: "Speed" 1 walks at 1.8 m/s) and "Sprint"
// (entered above "Speed" 1.5; "Speed" 2 runs at 6 m/s), both strafing by "H"; "Crouch";
// "Jump" (bool "Jump"); "Fall" (off the ground with "GHeight" over 1 m); the vaults
// "Vault_Low", "Vault_Mid", "Vault_High" tagged "Climb" for "climber" 1, 2, 3, whose
// "pos" curve runs 0 to 1 between the events climb (start) and finish (end); "Healing"
// (trigger "heal", event addHealth); "Die".
// Layers 1-5: "Upper Body", "Cover", "Reload", "Weapon" (IK pass, the rifle states),
// "Hands"; the vaults switch their weights off and on.
#include "engine/anim/AnimatorController.h"

AnimatorControllerPtr PlayerAnimatorController();
