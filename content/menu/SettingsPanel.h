#pragma once
// The settings panel (`SettingMenu`): the four camera and aim sensitivities, the effect and
// music volumes and the view distance as labelled sliders, one toggle per quality level,
// colour grading OFF/ON, SAVE, BACK and CONTROLS & DISPLAY (the controls page).
class GameObject;
class MainMenu;
class Transform;

namespace SettingsPanel {
// The sliders' ranges.
inline constexpr float kSensitivityMin = 0.1f, kSensitivityMax = 2.f;
inline constexpr float kViewDistanceMin = 100.f, kViewDistanceMax = 1000.f;  // metres
}  // namespace SettingsPanel

// Builds the panel (inactive) under canvas and sets the settings fields of menu.
GameObject* BuildSettingsPanel(Transform* canvas, MainMenu* menu);
