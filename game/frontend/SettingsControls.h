#pragma once
// The settings both menus show, moved between the profile (SavePlayerData) and the UI
// controls: seven sliders, the quality-level toggles and the colour-grading toggles.
// Stored choices outside what the toggles can show are clamped with a log line, so no
// toggle array is ever indexed out of range.
#include <vector>

#include "engine/core/Ref.h"

class Slider;
class Toggle;
class SavePlayerData;

// The seven sliders of one settings panel; a missing one is skipped with a log line.
struct SettingsSliders {
    Slider* CamH = nullptr;
    Slider* CamV = nullptr;
    Slider* AimH = nullptr;
    Slider* AimV = nullptr;
    Slider* SFX = nullptr;
    Slider* MUSIC = nullptr;
    Slider* CamDist = nullptr;  // view distance, metres
};

namespace SettingsControls {
// Profile into the sliders, in the order CamH, CamV, AimH, AimV, SFX, MUSIC, CamDist; each
// slider clamps to its range and its own value-changed listeners run.
void ShowValues(const SavePlayerData& profile, const SettingsSliders& sliders);
// The sliders' values into the profile, same order.
void ReadValues(SavePlayerData& profile, const SettingsSliders& sliders);
// One slider into its field: 1 CamH, 2 CamV, 3 AimH, 4 AimV, 5 view distance; other types
// change nothing.
void CopySensitivity(SavePlayerData& profile, const SettingsSliders& sliders, int type);
// 1 SFX, 2 MUSIC; other values change nothing.
void CopyVolume(SavePlayerData& profile, const SettingsSliders& sliders, int which);
// The quality level a stored value stands for: clamped into the platform's levels, with a
// log line when it was outside them.
int QualityLevelOf(int stored);
// The colour-grading toggle a stored value shows: 1 (on) for 1 only, 0 (off) for any other.
int ColorGradingToggleOf(int stored);
// Turns toggle `index` on (its value-changed listeners run) and every other toggle of the
// array off. An index without a toggle is a log line and changes nothing.
void ShowChoice(const std::vector<Ref<Toggle>>& toggles, int index, const char* what);
// The main camera's colour-correction effect on for 1, off for any other value.
void ApplyColorGrading(int value);
// A quality toggle chosen: the platform's level (clamped) and, with a profile, its field.
void ChooseQuality(SavePlayerData* profile, int level);
// A colour-grading toggle chosen: the profile's field (with a profile) and the effect.
void ChooseColorGrading(SavePlayerData* profile, int value);
}  // namespace SettingsControls
