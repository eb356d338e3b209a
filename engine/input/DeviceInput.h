#pragma once
// The physical devices' state (keys, mouse and pad buttons, sticks and triggers) and the
// binding table that turns their events into virtual controls and platform buttons.
// InputSystem owns one; every event carries the frame in which its edges read.
#include <cstdint>
#include <string>

#include "engine/input/ButtonEdges.h"
#include "engine/input/ControlState.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/KeyCode.h"

class DeviceInput {
  public:
    // `controls` are the virtual controls, `platform` the platform buttons; both outlive
    // this object.
    DeviceInput(ControlState& controls, ControlState& platform);

    // Replaces the table and makes its controls known. Keys held now stay held as keys
    // but stop holding controls of the old table.
    void SetBindings(KeyBindings bindings);
    const KeyBindings& bindings() const { return bindings_; }

    // A key, mouse button or pad button went down or up. Repeats of a held key are
    // ignored; codes outside the table log a warning.
    void KeyEvent(KeyCode key, bool down, int64_t edgeFrame);
    // A continuous source: a delta for mouse movement and wheel, the current value for
    // sticks (-1..1) and triggers (0..1).
    void AxisEvent(AxisSource source, float value, int64_t edgeFrame);

    // On-screen touch controls as one more source: a touch button holds its control
    // beside the keys that hold it, and a touch stick's value adds to the keys and pads
    // driving its axis (the sum clamped to -1..1).
    void TouchButton(const std::string& button, bool down, int64_t edgeFrame);
    void TouchAxis(const std::string& axis, float value);

    bool KeyHeld(KeyCode key) const;
    bool KeyDown(KeyCode key, int64_t frame) const;
    bool KeyUp(KeyCode key, int64_t frame) const;
    // A continuous source's last value (a stick, a trigger; 0 for mouse deltas between frames).
    float SourceValue(AxisSource source) const { return sources_[(int)source]; }

    // Forgets held keys and source values without edges (lost focus, scene change).
    void ReleaseAll();

  private:
    void Hold(ControlState& target, StringMap<int>& holders, const std::string& name, bool down,
              int64_t edgeFrame);
    void RecomputeAxis(const std::string& axis);

    ControlState& controls_;
    ControlState& platform_;
    KeyBindings bindings_;
    ButtonEdges keys_[kKeyCodeCount];
    float sources_[kAxisSourceCount] = {};
    // Which source-button bindings hold their button now (by index in the table).
    std::vector<bool> sourceHolding_;
    // The touch sticks' values by axis.
    StringMap<float> touchAxes_;
    // How many bound keys and sources hold each control: it is pressed at the first and
    // released at the last.
    StringMap<int> holders_;
    StringMap<int> platformHolders_;
};
