#pragma once
// The controls page of the settings: every action's key, second key and controller input
// (pick a slot, then press the key, mouse button, pad button or trigger; Delete or Backspace
// empties it, Escape stops listening), the sticks' dead zone, invert Y, the mouse's and the
// stick's look speeds, and the display options (windowed or borderless fullscreen, the
// frame-rate cap, the render scale). Changes apply at once; SAVE stores them in the profile,
// RESET puts the default controls back (SAVE keeps them), BACK returns to the settings.
// An input two actions share is shown in red with a line saying so; an assignment moves an
// input, never doubles it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ControlScheme.h"
#include "game/frontend/StoredDisplay.h"

class Text;
class Slider;
class Toggle;

class ControlsPage : public Behaviour {
    ZF_COMPONENT(ControlsPage)
  public:
    struct Row {
        std::string action;
        Ref<Text> slot[3];  // the captions of the Key, AltKey and Pad buttons
    };
    std::vector<Row> rows;
    Ref<Text> status;
    Ref<Slider> deadZone, mouseLook, stickLook, renderScale;
    std::vector<Ref<Toggle>> invertY;       // 0 off, 1 on
    std::vector<Ref<Toggle>> displayMode;   // 0 windowed, 1 borderless
    std::vector<Ref<Toggle>> frameRateCap;  // StoredDisplay::kFrameRateCaps order
    Ref<GameObject> returnTo;               // shown again by Back

    // Shows the page with the stored controls and display options.
    void Open();
    void Back();
    void Save();
    void ResetToDefaults();
    // The next input pressed goes to this slot of the action.
    void Listen(const std::string& action, BindSlot slot);
    bool listening() const { return listening_; }
    // The sliders' and toggles' values into the scheme and the display options (applied).
    void ReadLook();
    void ReadDisplay();
    const ControlScheme& scheme() const { return scheme_; }
    const DisplayOptions& display() const { return display_; }

    void Update() override;

  private:
    void Refresh();
    // The scheme's dead zone, look speeds and invert Y on their widgets.
    void ShowLook();
    void Assigned(const AssignResult& r);
    bool ListenForInput();

    ControlScheme scheme_ = ControlScheme::Default();
    DisplayOptions display_;
    bool listening_ = false;
    bool showing_ = false;  // the controls are being put on the widgets: no reads back
    std::string listenAction_;
    BindSlot listenSlot_ = BindSlot::Key;
    int64_t listenFrom_ = 0;
    std::string message_;
};
