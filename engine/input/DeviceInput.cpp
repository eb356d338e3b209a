/*
 * Turns raw device events into presses, releases and values on two ControlState objects by walking
 * the binding table. Keys and triggers reach a button through Hold(), which counts its holders so
 * that several inputs can share it. Steady axes are rebuilt by RecomputeAxis() from the stored
 * key, source and touch state, so an event must store its new state before asking for that.
 * Mouse-style deltas skip the stored state and go on as impulses.
 */
#include "engine/input/DeviceInput.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"

DeviceInput::DeviceInput(ControlState& controls, ControlState& platform)
    : controls_(controls), platform_(platform) {}

void DeviceInput::SetBindings(KeyBindings bindings) {
    bindings_ = std::move(bindings);
    holders_.clear();
    platformHolders_.clear();
    // sourceHolding_ runs parallel to sourceButtons by index, so it has to be resized whenever the
    // table is replaced.
    sourceHolding_.assign(bindings_.sourceButtons.size(), false);
    for (const std::string& a : bindings_.AxisNames()) controls_.RegisterAxis(a);
    for (const std::string& b : bindings_.ButtonNames()) controls_.RegisterButton(b);
    for (const ButtonBinding& b : bindings_.platformButtons) platform_.RegisterButton(b.button);
}

void DeviceInput::Hold(ControlState& target, StringMap<int>& holders, const std::string& name,
                       bool down, int64_t edgeFrame) {
    auto it = holders.find(name);
    if (it == holders.end()) it = holders.emplace(name, 0).first;
    int& n = it->second;
    if (down) {
        // With two keys bound to one button, the first press takes the count from 0 to 1 and
        // presses it, the second makes it 2 and does nothing, and the button is released when the
        // count is back at 0. A release at count 0 is ignored, so the count never goes negative.
        if (n++ == 0) target.Press(name, edgeFrame);
    } else if (n > 0 && --n == 0) {
        target.Release(name, edgeFrame);
    }
}

void DeviceInput::RecomputeAxis(const std::string& axis) {
    float v = 0.f;
    for (const KeyAxisBinding& k : bindings_.keyAxes) {
        if (k.axis != axis) continue;
        if (KeyHeld(k.positive)) v += 1.f;
        if (KeyHeld(k.negative)) v -= 1.f;
    }
    for (const SourceAxisBinding& s : bindings_.sourceAxes) {
        if (s.axis != axis || IsDeltaSource(s.source)) continue;
        float raw = sources_[(int)s.source];
        // The dead zone is a cut-off, not a rescale: with 0.2, a raw 0.2 adds nothing and 0.3 adds
        // the full 0.3 times scale.
        if (std::fabs(raw) > s.deadZone) v += raw * s.scale;
    }
    if (auto t = touchAxes_.find(axis); t != touchAxes_.end()) v += t->second;
    // Opposite keys cancel to 0, and a key plus a stick at 0.5 sums to 1.5 and is clamped to 1.
    controls_.SetAxis(axis, Mathf::Clamp(v, -1.f, 1.f));
}

void DeviceInput::KeyEvent(KeyCode key, bool down, int64_t edgeFrame) {
    int k = (int)key;
    if (key == KeyCode::None || k >= kKeyCodeCount) {
        Debug::LogWarning("Input: key code " + std::to_string(k) + " is not a known key, ignored");
        return;
    }
    ButtonEdges& state = keys_[k];
    // Stopping when the key's state did not change keeps a repeated down from being counted twice
    // in Hold(), which a single up could not undo.
    if (down ? !state.Press(edgeFrame) : !state.Release(edgeFrame)) return;
    for (const ButtonBinding& b : bindings_.buttons)
        if (b.key == key) Hold(controls_, holders_, b.button, down, edgeFrame);
    for (const KeyAxisBinding& a : bindings_.keyAxes)
        if (a.negative == key || a.positive == key) RecomputeAxis(a.axis);
    for (const ButtonBinding& b : bindings_.platformButtons)
        if (b.key == key) Hold(platform_, platformHolders_, b.button, down, edgeFrame);
}

void DeviceInput::AxisEvent(AxisSource source, float value, int64_t edgeFrame) {
    int s = (int)source;
    if (source == AxisSource::None || s >= kAxisSourceCount || !std::isfinite(value)) {
        Debug::LogWarning("Input: axis source " + std::to_string(s) + " event ignored");
        return;
    }
    if (IsDeltaSource(source)) {
        for (const SourceAxisBinding& b : bindings_.sourceAxes)
            if (b.source == source) controls_.AddImpulse(b.axis, value * b.scale, edgeFrame);
        return;
    }
    sources_[s] = value;
    for (const SourceAxisBinding& b : bindings_.sourceAxes)
        if (b.source == source) RecomputeAxis(b.axis);
    for (size_t i = 0; i < bindings_.sourceButtons.size(); ++i) {
        const SourceButtonBinding& b = bindings_.sourceButtons[i];
        if (b.source != source) continue;
        bool holding = value >= b.threshold;
        // Hold() is called on a crossing of the threshold alone. At threshold 0.5, the values 0.3,
        // 0.6, 0.8, 0.4 press at 0.6 and release at 0.4.
        if (holding == sourceHolding_[i]) continue;
        sourceHolding_[i] = holding;
        Hold(controls_, holders_, b.button, holding, edgeFrame);
    }
}

// Unlike KeyEvent() there is no filter for repeats here, so the caller must pair each down with
// one up.
void DeviceInput::TouchButton(const std::string& button, bool down, int64_t edgeFrame) {
    Hold(controls_, holders_, button, down, edgeFrame);
}

void DeviceInput::TouchAxis(const std::string& axis, float value) {
    if (!std::isfinite(value)) return;
    // The value stays in the sum until the next call for this axis, so letting go of a touch stick
    // means sending 0.
    touchAxes_[axis] = value;
    RecomputeAxis(axis);
}

bool DeviceInput::KeyHeld(KeyCode key) const {
    int k = (int)key;
    return k > 0 && k < kKeyCodeCount && keys_[k].held;
}

bool DeviceInput::KeyDown(KeyCode key, int64_t frame) const {
    int k = (int)key;
    return k > 0 && k < kKeyCodeCount && keys_[k].Down(frame);
}

bool DeviceInput::KeyUp(KeyCode key, int64_t frame) const {
    int k = (int)key;
    return k > 0 && k < kKeyCodeCount && keys_[k].Up(frame);
}

void DeviceInput::ReleaseAll() {
    for (ButtonEdges& k : keys_) k.held = false;
    for (float& v : sources_) v = 0.f;
    sourceHolding_.assign(bindings_.sourceButtons.size(), false);
    // The counts must go together with the held flags in ControlState: a count left at 1 would
    // make the next press count as the second, and Hold() would not press the button.
    holders_.clear();
    platformHolders_.clear();
    touchAxes_.clear();
}
