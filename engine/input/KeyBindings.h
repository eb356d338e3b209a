#pragma once
// The table from physical keys, mouse buttons and movement, and game-controller buttons,
// sticks and triggers to the named virtual controls (and to the platform buttons).
// InputSystem holds one (KeyBindings::Default() unless replaced) and applies the device
// events the desktop front end feeds it.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

// A key, mouse button or pad button that holds a virtual button while down.
struct ButtonBinding {
    std::string button;
    KeyCode key = KeyCode::None;
};

// Two keys driving a virtual axis: -1 while `negative` is down, +1 while `positive` is,
// 0 with both or neither.
struct KeyAxisBinding {
    std::string axis;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
};

// A continuous source feeding a virtual axis, times `scale`. Mouse movement and the wheel
// add to the next frame only (per-frame deltas); sticks and triggers set a steady value,
// 0 inside `deadZone` (in source units, before scaling).
struct SourceAxisBinding {
    std::string axis;
    AxisSource source = AxisSource::None;
    float scale = 1.f;
    float deadZone = 0.f;
};

// A stick or trigger that holds a virtual button while its value is at or past
// `threshold` (the pad's triggers fire and aim).
struct SourceButtonBinding {
    std::string button;
    AxisSource source = AxisSource::None;
    float threshold = 0.5f;
};

// True for mouse movement and wheel: sources that report per-frame deltas.
bool IsDeltaSource(AxisSource s);
// True for the game controller's buttons.
bool IsGamepadKey(KeyCode k);

class KeyBindings {
  public:
    std::vector<ButtonBinding> buttons;
    std::vector<KeyAxisBinding> keyAxes;
    std::vector<SourceAxisBinding> sourceAxes;
    std::vector<SourceButtonBinding> sourceButtons;
    // Keys of the platform buttons (PlatformInput::GetButtonDown("Pause")).
    std::vector<ButtonBinding> platformButtons;
    // Virtual buttons and axes with no physical key, driven by on-screen controls; they
    // exist (ButtonExists/AxisExists) from the start.
    std::vector<std::string> onScreenButtons;
    std::vector<std::string> onScreenAxes;

    // The game's controls: WASD and arrows move, the mouse looks, Mouse Left fires,
    // Mouse Right aims, Escape pauses; a standard pad mirrors them.
    static KeyBindings Default();

    // Every virtual axis / button named by the table, each once, in table order.
    std::vector<std::string> AxisNames() const;
    std::vector<std::string> ButtonNames() const;

    // A Markdown table of the controls for the README: control, keyboard and mouse,
    // game controller.
    std::string Describe() const;
};
