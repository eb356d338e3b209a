/*
 * Stores named axes and buttons in two maps and answers reads for a given frame. Writers go
 * through AxisRef() and ButtonRef(), which create a missing entry, while the const readers leave
 * the maps alone and answer 0 or false for an unknown name.
 */
#include "engine/input/ControlState.h"

// The map is node based, so the returned reference survives later insertions and lasts until
// Clear().
ControlState::AxisEntry& ControlState::AxisRef(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), AxisEntry{}).first;
    return it->second;
}

ControlState::ButtonEntry& ControlState::ButtonRef(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonEntry{}).first;
    return it->second;
}

float ControlState::Axis(std::string_view name, int64_t frame) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0.f;
    // The sum is not clamped: steady 0.5 with an impulse of 0.25 for frame 8 reads 0.75 in frame 8
    // and 0.5 in frame 9.
    return it->second.value + it->second.impulses.Get(frame);
}

bool ControlState::Held(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool ControlState::Down(std::string_view name, int64_t frame) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.Down(frame);
}

bool ControlState::Up(std::string_view name, int64_t frame) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.Up(frame);
}

void ControlState::SetAxis(std::string_view name, float value) {
    AxisRef(name).value = value;
}

void ControlState::AddImpulse(std::string_view name, float amount, int64_t edgeFrame) {
    AxisRef(name).impulses.Add(amount, edgeFrame);
}

void ControlState::Press(std::string_view name, int64_t edgeFrame) {
    ButtonRef(name).Press(edgeFrame);
}

void ControlState::Release(std::string_view name, int64_t edgeFrame) {
    ButtonRef(name).Release(edgeFrame);
}

void ControlState::ReleaseAll() {
    // Writes held directly instead of calling Release(), which would report an up edge.
    for (auto& [name, b] : buttons_) b.held = false;
    for (auto& [name, a] : axes_) a = AxisEntry{};
}

void ControlState::Clear() {
    axes_.clear();
    buttons_.clear();
}
