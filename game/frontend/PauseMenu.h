#pragma once
// PauseMenu: the match's pause panel. The "Pause" control freezes the match (time scale 0)
// and shows the panel with the settings sliders and toggles; RESUME continues, SAVE
// persists the settings and applies the view distance, EXIT returns to the startup scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/frontend/SettingsControls.h"

class Slider;
class Toggle;
class Camera;
class SavePlayerData;

class PauseMenu : public Behaviour {
    ZF_COMPONENT(PauseMenu)
  public:
    PauseMenu() = default;

    Ref<GameObject> PlayerControls;  // found by the name "CF2-Canvas" when not set
    Ref<GameObject> thisObject;      // the pause panel
    Ref<Slider> CamV, CamH, AimV, AimH, SFX, MUSIC, CamDist;
    std::vector<Ref<Toggle>> GFQ;
    std::vector<Ref<Toggle>> ColorG;
    Ref<SavePlayerData> playerData;
    Ref<Camera> cam1;

    static constexpr float kDisplayDelay = 0.5f;  // DesplayValue, seconds of game time
    // Asked of the platform at start; a headless run keeps its simulated frame length.
    static constexpr int kTargetFrameRate = 500;

    void Start() override;
    void Update() override;

    void LoadSettingsValues();
    void OnGraphicsChanged(int i);
    void OnColorGChange(int i);
    void CamSensivity(int type);
    void SfxAndMusic(int i);
    void DesplayValue();
    void ReloadDesplay();
    void OnSave();
    void OnResume();
    void OnExit();

  private:
    Sequence DelayedDisplay();
    SettingsSliders sliders() const;
    // The far clipping distance of cam1 from the view-distance slider.
    void ApplyViewDistance();
};
