/*
 * Freezes and resumes the match through the time scale and keeps the panel's controls, the profile
 * and the engine's settings in step. Start fills the controls from the profile; after that the
 * control callbacks change the profile in memory, and OnSave reads the sliders once more before
 * persisting. Quality and colour grading take effect as soon as they are chosen, while the view
 * distance is applied when values are loaded or saved.
 */
#include "game/frontend/PauseMenu.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Slider.h"
#include "game/persistence/SavePlayerData.h"

void PauseMenu::Start() {
    if (!PlayerControls) PlayerControls = GameObject::Find("CF2-Canvas");
    if (!PlayerControls)
        Debug::LogWarning(
            "PauseMenu: no \"CF2-Canvas\"; pausing freezes the match without the panel");
    GameObject* data = GameObject::Find("PlayerData");
    playerData = data ? data->GetComponentInChildren<SavePlayerData>() : nullptr;
    if (!playerData)
        Debug::LogError("PauseMenu: no profile on \"PlayerData\"; the settings stay as they are");
    cam1 = Camera::main();
    // Skipped for a profile that is already loaded. It has to precede LoadSettingsValues, which
    // shows what the profile holds.
    if (playerData && !playerData->loaded) playerData->load();
    Application::SetTargetFrameRate(kTargetFrameRate);
    // With VSync on, the display's refresh would pace the frames instead of the target rate.
    QualitySettings::SetVSyncCount(0);
    LoadSettingsValues();
}

void PauseMenu::Update() {
    // Either source pauses: the virtual button on its release, the platform's button on its press.
    if (!VirtualInput::GetButtonUp("Pause") && !PlatformInput::GetButtonDown("Pause")) return;
    if (PlayerControls && thisObject) thisObject->SetActive(true);
    Time::SetTimeScale(0);
    Debug::Log("Match paused");
}

SettingsSliders PauseMenu::sliders() const {
    return {CamH.get(), CamV.get(), AimH.get(), AimV.get(), SFX.get(), MUSIC.get(), CamDist.get()};
}

void PauseMenu::ApplyViewDistance() {
    if (Camera* cam = cam1.get(); cam && CamDist) cam->farClipPlane = CamDist->value();
}

void PauseMenu::LoadSettingsValues() {
    SavePlayerData* p = playerData.get();
    if (!p) return;
    // Showing comes before reading, or the sliders' previous positions would overwrite the saved
    // settings. A saved 12 on a slider that ends at 10 comes back as 10.
    SettingsControls::ShowValues(*p, sliders());
    // The profile takes the values as the sliders' ranges clamped them.
    SettingsControls::ReadValues(*p, sliders());
    // Read once, before the toggles' own listeners change the profile.
    const int cg = p->ColorGrading;
    const int q = SettingsControls::QualityLevelOf(p->GraphicsQuility);
    SettingsControls::ShowChoice(GFQ, q, "quality");
    SettingsControls::ShowChoice(ColorG, SettingsControls::ColorGradingToggleOf(cg),
                                 "colour-grading");
    // Applied and stored again from the local copies, since the toggles' listeners may have
    // written the profile meanwhile. The raw value survives: a saved 2 shows toggle 0 and stays 2.
    OnColorGChange(cg);
    QualitySettings::SetQualityLevel(q);
    p->GraphicsQuility = q;
    p->ColorGrading = cg;
    ApplyViewDistance();
}

void PauseMenu::OnGraphicsChanged(int i) {
    SettingsControls::ChooseQuality(playerData.get(), i);
}

void PauseMenu::OnColorGChange(int i) {
    SettingsControls::ChooseColorGrading(playerData.get(), i);
}

void PauseMenu::CamSensivity(int type) {
    if (SavePlayerData* p = playerData.get())
        SettingsControls::CopySensitivity(*p, sliders(), type);
}

void PauseMenu::SfxAndMusic(int i) {
    if (SavePlayerData* p = playerData.get()) SettingsControls::CopyVolume(*p, sliders(), i);
}

void PauseMenu::DesplayValue() {
    StartSequence(DelayedDisplay());
}

Sequence PauseMenu::DelayedDisplay() {
    // Game time: while the match is paused the refresh waits for the resume.
    co_await Wait(kDisplayDelay);
    ReloadDesplay();
}

void PauseMenu::ReloadDesplay() {
    LoadSettingsValues();
}

void PauseMenu::OnSave() {
    SavePlayerData* p = playerData.get();
    if (!p) {
        Debug::LogWarning("PauseMenu.OnSave: no profile; nothing saved");
        return;
    }
    // Picks up slider positions that no callback has copied yet, so the save matches what the
    // panel shows.
    SettingsControls::ReadValues(*p, sliders());
    ApplyViewDistance();
    p->SaveSetting();
    Debug::Log("Saved");
}

void PauseMenu::OnResume() {
    if (thisObject) thisObject->SetActive(false);
    Time::SetTimeScale(1);
}

void PauseMenu::OnExit() {
    // The time scale does not belong to the scene; left at 0, it would keep the next one frozen.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(0);
}
