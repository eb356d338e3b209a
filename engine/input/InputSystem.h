#pragma once
// InputSystem: the run's input service. It owns the virtual controls (named axes and
// buttons), the platform buttons and keys, the binding table with the devices' state,
// and the scripted input. VirtualInput and PlatformInput read it statically.
//
// Frame rule (see ControlState): an edge reported while frame k is current reads in
// frame k + 1, whoever reports it (touch controls, code, the desktop's device events
// polled between frames). Scripted cues read in the frame they name.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/input/ControlState.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/InputTap.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/ScriptedInput.h"

// Where the player's last input came from (what prompts and glyphs show).
enum class InputDevice : uint8_t { KeyboardMouse, Controller };

class InputSystem : public EngineSystem {
  public:
    // Adds the system to `rt` with KeyBindings::Default(), or returns the one it has.
    static InputSystem* Install(Runtime& rt);
    // The current run's system; null (after one error line) when none is installed.
    static InputSystem* Get();

    explicit InputSystem(Runtime& rt);

    // --- virtual controls (VirtualInput forwards here) ---
    // Unknown names log a warning once, read 0 / false, and exist from then on.
    float Axis(std::string_view name);
    bool Button(std::string_view name);
    bool ButtonDown(std::string_view name);
    bool ButtonUp(std::string_view name);
    bool AxisExists(std::string_view name) const { return controls_.HasAxis(name); }
    bool ButtonExists(std::string_view name) const { return controls_.HasButton(name); }
    // A press: held at once, down in the next frame. Creates the button if needed.
    void SetButtonDown(std::string_view name);
    // A release, also one that code forces: not held at once, up in the next frame.
    void SetButtonUp(std::string_view name);
    void SetAxis(std::string_view name, float value);
    // Steady value 0 and no movement pending for the next frame.
    void SetAxisZero(std::string_view name);
    // Movement read in the next frame only (touch look pads); amounts add up.
    void AddAxisDelta(std::string_view name, float amount);

    // --- platform buttons and keys (PlatformInput forwards here) ---
    bool PlatformButton(std::string_view name);
    bool PlatformButtonDown(std::string_view name);
    bool PlatformButtonUp(std::string_view name);
    bool Key(KeyCode key);
    bool KeyDown(KeyCode key);
    bool KeyUp(KeyCode key);

    // --- device feed (the desktop front end calls these from its events) ---
    void KeyEvent(KeyCode key, bool down);
    // Mouse movement in window pixels as reported (y grows downwards).
    void MouseMotion(float dx, float dy);
    // Mouse button 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    void MouseButton(int button, bool down);
    // Wheel notches, positive away from the user.
    void MouseWheel(float notches);
    // A pad button (KeyCode::GamepadA ...).
    void ControllerButton(KeyCode button, bool down);
    // A stick (-1..1, y positive upwards) or trigger (0..1) value.
    void ControllerAxis(AxisSource axis, float value);
    // An on-screen touch button going down or up: it holds the button beside the keys.
    void TouchButton(std::string_view button, bool down);
    // An on-screen stick's value on an axis, added to the keys and pads driving it.
    void TouchAxis(std::string_view axis, float value);

    // The device of the last key, mouse or pad input fed (a stick only once past half way).
    InputDevice lastDevice() const { return lastDevice_; }

    void SetBindings(KeyBindings bindings) { devices_.SetBindings(std::move(bindings)); }
    const KeyBindings& bindings() const { return devices_.bindings(); }
    ScriptedInput& scripted() { return scripted_; }
    // Every read from now on goes through tap (recording or replay); null for none. The
    // tap must outlive the system or be cleared first.
    void SetTap(InputTap* tap) { tap_ = tap; }

    // Lets go of every control and key without edges (focus lost); runs at scene unload,
    // since the on-screen controls that would release their buttons are gone.
    void ReleaseAll();

    // The frame whose edges reads see now; applies the scripted cues due in it first.
    int64_t readFrame();
    // The frame in which an edge reported now reads.
    int64_t edgeFrame() const { return rt_.time().frameCount + 1; }

    ControlState& controls() { return controls_; }
    ControlState& platformControls() { return platform_; }
    DeviceInput& devices() { return devices_; }

    void AfterUpdate(float dt) override;
    void EndOfFrame() override;
    void OnSceneUnloading(Scene& scene) override;

  private:
    void Sync();
    enum class Reading { Held, Down, Up };
    bool ReadButton(ControlState& c, std::string_view kind, std::string_view name, Reading reading);
    // The answer the tap gives for the read named prefix + name.
    float Tapped(std::string_view prefix, std::string_view name, float live);
    bool TappedKey(std::string_view prefix, KeyCode key, bool live);
    void WarnUnknown(std::string_view kind, std::string_view name);

    Runtime& rt_;
    ControlState controls_;
    ControlState platform_;
    DeviceInput devices_;
    ScriptedInput scripted_;
    int64_t syncedFrame_ = -1;
    InputTap* tap_ = nullptr;
    std::string tapKey_;  // reused for the tap's control names
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
};
