/*
 * Keeps the control scheme as one text preference and hands its bindings to the input system. Load
 * only returns the scheme, so the caller has to pass it to Apply before it takes effect; Save does
 * both.
 */
#include "game/frontend/StoredControls.h"

#include "engine/core/Debug.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"

ControlScheme StoredControls::Load() {
    std::vector<std::string> problems;
    ControlScheme scheme = ControlScheme::FromText(PlayerPrefs::GetString(kKey), problems);
    for (const std::string& p : problems)
        Debug::LogWarning("Stored controls: " + p + " (that line keeps its default)");
    // Conflicts are only reported: the returned scheme still has the input on both actions.
    for (const ControlConflict& c : scheme.Conflicts())
        Debug::LogWarning("Stored controls: " + c.input + " is on both " + c.firstAction + " and " +
                          c.secondAction);
    return scheme;
}

void StoredControls::Apply(const ControlScheme& scheme) {
    if (InputSystem* input = Runtime::current().GetSystem<InputSystem>())
        input->SetBindings(scheme.ToBindings());
}

void StoredControls::Save(const ControlScheme& scheme) {
    PlayerPrefs::SetString(kKey, scheme.ToText());
    PlayerPrefs::Save();
    Apply(scheme);
}
