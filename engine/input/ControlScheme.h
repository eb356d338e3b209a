#pragma once
// What the player can rebind: for each action a keyboard-or-mouse input, a second key and a
// controller input (a pad button or a trigger), the sticks' dead zone, inverted look and the
// look sensitivities of the mouse and of the stick. ToBindings() lays it over
// KeyBindings::Default() (pause and the front end's own keys stay as they are); ToText() and
// FromText() are how the profile keeps it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyBindings.h"

// A controller input: a pad button or a trigger held past half way (none: both None).
struct PadInput {
    KeyCode button = KeyCode::None;
    AxisSource trigger = AxisSource::None;
    bool operator==(const PadInput&) const = default;
};

struct ActionBinding {
    std::string action;  // the virtual button, or Forward / Back / Left / Right for moving
    std::string label;   // as the controls page shows it
    KeyCode key = KeyCode::None;
    KeyCode altKey = KeyCode::None;
    PadInput pad;  // moving has none: it is the left stick
};

enum class BindSlot { Key, AltKey, Pad };

// Two slots that hold the same input.
struct ControlConflict {
    std::string input;  // its display name
    std::string firstAction, secondAction;
};

// What an assignment did: refused (a reserved key, an action unknown), or done, and then the
// action that held the input before, which lost it (so the page can say so).
struct AssignResult {
    bool done = false;
    std::string takenFrom;
    std::string message;  // one line for the page: what happened, or why not
};

// The display name of a controller input ("Pad A", "Right Trigger", "-" for none).
std::string PadInputName(const PadInput& pad);

class ControlScheme {
  public:
    std::vector<ActionBinding> actions;
    float stickDeadZone = 0.2f;  // move stick; the look stick takes three quarters of it
    bool invertY = false;
    float mouseLook = 1.f;  // times the default mouse look speed
    float stickLook = 1.f;  // times the default stick look speed

    static constexpr float kDeadZoneMin = 0.f, kDeadZoneMax = 0.5f;
    static constexpr float kLookMin = 0.1f, kLookMax = 3.f;

    // The game's default controls (the same table as KeyBindings::Default()).
    static ControlScheme Default();

    const ActionBinding* Find(std::string_view action) const;
    // Puts key on a keyboard slot (Key or AltKey) of action; KeyCode::None clears the slot.
    // A key another slot held is moved, never doubled. Pause and the front end's keys
    // (Escape, P, F1, F2, F3, F11) and pad buttons are refused.
    AssignResult AssignKey(std::string_view action, BindSlot slot, KeyCode key);
    // Puts a pad button or trigger on action's controller slot; moved as keys are. Start and
    // Back (pause) are refused, and so is a pad input on moving.
    AssignResult AssignPad(std::string_view action, PadInput pad);
    // Every input held by two slots (a stored scheme edited by hand can have them).
    std::vector<ControlConflict> Conflicts() const;

    KeyBindings ToBindings() const;

    std::string ToText() const;
    // The scheme of stored text: the defaults, with every line that can be read applied.
    // A line that cannot (an unknown action, a wrong code, a value out of range) is skipped
    // and said in problems; text that is not a stored scheme at all gives the defaults and
    // one problem. Empty text is the defaults with no problem.
    static ControlScheme FromText(std::string_view text, std::vector<std::string>& problems);
};
