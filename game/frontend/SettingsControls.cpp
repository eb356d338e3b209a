/*
 * Moves settings between the controls, the profile and the engine on behalf of both menus. One
 * table pairs each slider with its profile field, and showing, reading and single-slider copies
 * all go through it. Choices take another path: a quality level is clamped to those available,
 * colour grading is treated as on or off, and both are applied to the engine as well as stored.
 * Profile changes stay in memory until the caller saves.
 */
#include "game/frontend/SettingsControls.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/persistence/SavePlayerData.h"

namespace {
// Member pointers let one row work with whichever slider set and profile the caller passes; the
// name serves the missing-slider warning.
struct SliderField {
    const char* name;
    Slider* SettingsSliders::*slider;
    float SavePlayerData::*field;
};

// The mapping of both menus, in the order the values are shown and read.
constexpr SliderField kFields[] = {
    {"CamH", &SettingsSliders::CamH, &SavePlayerData::CamSX},
    {"CamV", &SettingsSliders::CamV, &SavePlayerData::CamSY},
    {"AimH", &SettingsSliders::AimH, &SavePlayerData::AimSX},
    {"AimV", &SettingsSliders::AimV, &SavePlayerData::AimSY},
    {"SFX", &SettingsSliders::SFX, &SavePlayerData::SFX},
    {"MUSIC", &SettingsSliders::MUSIC, &SavePlayerData::MUSIC},
    {"CamDist", &SettingsSliders::CamDist, &SavePlayerData::CamDist},
};
// Holds positions in kFields, looked up by type - 1: type 5 gives 6, the CamDist row. Reordering
// kFields means changing this table and the next one with it.
constexpr int kSensitivityField[] = {0, 1, 2, 3, 6};  // CamSensivity types 1..5
constexpr int kVolumeField[] = {4, 5};                // SfxAndMusic 1..2

Slider* SliderOf(const SettingsSliders& sliders, const SliderField& f) {
    Slider* s = sliders.*f.slider;
    if (!s) Debug::LogWarning(std::string("Settings: the slider ") + f.name + " is missing");
    return s;
}

// A missing slider leaves its field as it was, so the remaining rows can still be copied.
void Copy(SavePlayerData& profile, const SettingsSliders& sliders, const SliderField& f) {
    if (Slider* s = SliderOf(sliders, f)) profile.*f.field = s->value();
}
}  // namespace

namespace SettingsControls {
void ShowValues(const SavePlayerData& profile, const SettingsSliders& sliders) {
    for (const SliderField& f : kFields)
        if (Slider* s = SliderOf(sliders, f)) s->SetValue(profile.*f.field);
}

void ReadValues(SavePlayerData& profile, const SettingsSliders& sliders) {
    for (const SliderField& f : kFields) Copy(profile, sliders, f);
}

void CopySensitivity(SavePlayerData& profile, const SettingsSliders& sliders, int type) {
    // Other types are ignored, which also keeps type - 1 inside the index table.
    if (type >= 1 && type <= 5) Copy(profile, sliders, kFields[kSensitivityField[type - 1]]);
}

void CopyVolume(SavePlayerData& profile, const SettingsSliders& sliders, int which) {
    // For example, 2 reads kVolumeField[1], which is 5, the MUSIC row.
    if (which >= 1 && which <= 2) Copy(profile, sliders, kFields[kVolumeField[which - 1]]);
}

// Clamps to the levels the engine has and warns when that changes the value. With 6 levels, 8
// gives 5 and -1 gives 0.
int QualityLevelOf(int stored) {
    const int last = QualitySettings::levelCount() - 1;
    const int level = stored < 0 ? 0 : (stored > last ? last : stored);
    if (level != stored)
        Debug::LogWarning("Settings: quality level " + std::to_string(stored) + " is outside 0.." +
                          std::to_string(last) + "; using " + std::to_string(level));
    return level;
}

// Every value but 1 counts as off, the same test ApplyColorGrading uses, so the toggle and the
// picture agree.
int ColorGradingToggleOf(int stored) {
    return stored == 1 ? 1 : 0;
}

void ShowChoice(const std::vector<Ref<Toggle>>& toggles, int index, const char* what) {
    // Null stands for an index outside the list as well as an unset reference; in both cases the
    // toggles stay as they are.
    Toggle* chosen =
        index >= 0 && index < (int)toggles.size() ? toggles[(size_t)index].get() : nullptr;
    if (!chosen) {
        Debug::LogWarning(std::string("Settings: no ") + what + " toggle " + std::to_string(index) +
                          " to show");
        return;
    }
    // This one notifies, so its listeners run and may write the profile; callers read what they
    // need beforehand. The others go off silently, so they report no choice of their own.
    chosen->SetIsOn(true);
    // A group on a hidden panel does not switch its other toggles off by itself.
    for (const Ref<Toggle>& r : toggles)
        if (Toggle* t = r.get(); t && t != chosen && t->isOn()) t->SetIsOnWithoutNotify(false);
}

void ApplyColorGrading(int value) {
    const bool on = value == 1;
    // The shared setting changes even when there is no main camera to update.
    RenderSettings::current().colorGrading = on;
    if (Camera* cam = Camera::main()) cam->colorGrading = on;
}
void ChooseQuality(SavePlayerData* profile, int level) {
    const int q = QualityLevelOf(level);
    QualitySettings::SetQualityLevel(q);
    // Keeps the clamped level, so the profile matches what the engine was given.
    if (profile) profile->GraphicsQuility = q;
}

void ChooseColorGrading(SavePlayerData* profile, int value) {
    // Stored as given, not reduced to 0 or 1: a 2 is kept as 2 while the grading is off.
    if (profile) profile->ColorGrading = value;
    ApplyColorGrading(value);
}
}  // namespace SettingsControls
