#pragma once
// The controls page (`ControlsMenu`) opened from the settings: two columns of actions with
// their key, second key and controller buttons, the stick and look sliders, invert Y, the
// display options, a status line for conflicts and what changed, RESET, BACK and SAVE.
class GameObject;
class Transform;

// Builds the page (inactive) under canvas; BACK shows settingsPanel again.
GameObject* BuildControlsPanel(Transform* canvas, GameObject* settingsPanel);
