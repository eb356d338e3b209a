/*
 * Keeps the registered toggles of a group and settles which of them stay on. Toggles register and
 * unregister themselves and call NotifyToggleOn after going on. Queries and loops go through
 * toggles(), which skips dead references and toggles that now name another group.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.get(); t && t->group() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool saved = allowSwitchOff;
    // With the flag false, Toggle::Set could turn the last toggle back on, so it is raised for the
    // loop and then restored.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, sendCallback);
    allowSwitchOff = saved;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // toggles() returns a new list, so a listener that registers or unregisters a toggle does not
    // disturb this loop.
    for (Toggle* t : toggles()) {
        if (t == toggle || !t->isOn()) continue;
        // Turned off directly: going through Set would keep it on as "the last one".
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    for (const Ref<Toggle>& r : toggles_)
        if (r.get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> all = toggles();
    if (all.empty()) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty() && !allowSwitchOff) {
        all.front()->isOn_ = true;
        all.front()->ShowGraphic();
        all.front()->onValueChanged.Invoke(true);
    } else if (on.size() > 1) {
        // The earliest joined wins: with the second and third on, the third goes off.
        NotifyToggleOn(on.front(), true);
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}
