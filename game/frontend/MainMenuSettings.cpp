// MainMenu's settings panel: the seven sliders and two choices between the profile, the
// panel's controls and the platform (quality level, the camera's colour grading).
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/SettingsControls.h"
#include "game/persistence/SavePlayerData.h"

namespace {
// The braces fill the struct by position, so the order here must follow its fields, horizontal
// before vertical. A slider that is not set goes in as null, which SettingsControls skips with a
// warning.
SettingsSliders SlidersOf(const MainMenu& m) {
    return {m.CamH.get(), m.CamV.get(),  m.AimH.get(),      m.AimV.get(),
            m.SFX.get(),  m.MUSIC.get(), m.CameraDist.get()};
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

// Reads playerData directly, so unlike profile() it does not depend on started_. A null result has
// already been logged under the operation's name.
SavePlayerData* ProfileOf(const MainMenu& m, const char* operation) {
    SavePlayerData* p = m.playerData.get();
    if (!p)
        Debug::LogWarning(std::string("MainMenu.") + operation + ": no profile; nothing changes");
    return p;
}
}  // namespace

void MainMenu::OnClickSetting() {
    Show(Main, false);
    Show(SettingMenu, true);
    Show(Scene, false);
    // Runs once the panel is active, because a toggle group on a hidden panel does not switch its
    // other toggles off.
    LoadSettingsValues();
}

void MainMenu::OnClickSettingBack() {
    Show(Main, true);
    Show(SettingMenu, false);
    Show(Scene, true);
}

void MainMenu::LoadSettings() {
    SavePlayerData* p = ProfileOf(*this, "LoadSettings");
    if (!p) return;
    const int q = SettingsControls::QualityLevelOf(p->GraphicsQuility);
    QualitySettings::SetQualityLevel(q);
    // Storing the level back replaces an out-of-range one: with 6 levels, a saved 9 becomes 5.
    p->GraphicsQuility = q;
    OnColorGChange(p->ColorGrading);
}

void MainMenu::LoadSettingsValues() {
    SavePlayerData* p = ProfileOf(*this, "LoadSettingsValues");
    if (!p) return;
    SettingsControls::ShowValues(*p, SlidersOf(*this));
    // Both read before either toggle turns on: their listeners write the profile.
    const int q = SettingsControls::QualityLevelOf(p->GraphicsQuility);
    const int cg = SettingsControls::ColorGradingToggleOf(p->ColorGrading);
    SettingsControls::ShowChoice(GFQ, q, "quality");
    SettingsControls::ShowChoice(ColorG, cg, "colour-grading");
}

// Needs no profile: the level still reaches the platform and is just not stored.
void MainMenu::OnGraphicsChanged(int i) {
    SettingsControls::ChooseQuality(playerData.get(), i);
}

void MainMenu::OnColorGChange(int i) {
    SettingsControls::ChooseColorGrading(playerData.get(), i);
}

// Copies the one slider that type selects into the profile in memory; SaveSettings is what
// persists it.
void MainMenu::CamSensivity(int type) {
    if (SavePlayerData* p = ProfileOf(*this, "CamSensivity"))
        SettingsControls::CopySensitivity(*p, SlidersOf(*this), type);
}

void MainMenu::SfxAndMusic(int i) {
    if (SavePlayerData* p = ProfileOf(*this, "SfxAndMusic"))
        SettingsControls::CopyVolume(*p, SlidersOf(*this), i);
}

void MainMenu::SaveSettings() {
    SavePlayerData* p = ProfileOf(*this, "SaveSettings");
    if (!p) return;
    // The sliders are not read again here, so this relies on their callbacks having already copied
    // each change.
    p->SaveSetting();
    Debug::Log("Saved");
}
