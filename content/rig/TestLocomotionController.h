#pragma once
// A small controller that exercises the rig: locomotion by "Speed" (root motion 1 m/s per
// unit), crouch, jump and fall, death, and an upper-body layer for aim, reload and heal.
//
// Parameters: Speed, V, H (float); Aim, Crouch, Grounded (bool, Grounded true); die (int);
// Jump, Reload, Heal (trigger).
// Base Layer: Idle, Locomotion, Crouch, Jump, Fall, Death (tag "Dead").
// UpperBody (IK pass): Empty, Aim, Reload (event "EndReloadWeapon" at 0.95),
// Heal (event "addHealth" at 0.8 with intValue 25).
#include "engine/anim/AnimatorController.h"

AnimatorControllerPtr BuildTestLocomotionController();
