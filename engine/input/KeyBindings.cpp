/*
 * Builds the default binding table and derives from a table its control names and a Markdown
 * description. The name lists and the description are gathered by linear scans that keep
 * first-seen order, so the order of the rows in the table decides the order of the output. Default
 * returns a fresh table by value and the other methods only read theirs, so nothing is shared
 * between calls.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>

bool IsDeltaSource(AxisSource s) {
    return s == AxisSource::MouseX || s == AxisSource::MouseY || s == AxisSource::ScrollWheel;
}

// Rests on the pad codes being one unbroken run in KeyCode, 330 to 343. A pad button added after
// GamepadDPadRight needs the upper bound moved, or Describe puts it in the keyboard column.
bool IsGamepadKey(KeyCode k) {
    return (int)k >= (int)KeyCode::GamepadA && (int)k <= (int)KeyCode::GamepadDPadRight;
}

KeyBindings KeyBindings::Default() {
    using K = KeyCode;
    using S = AxisSource;
    KeyBindings b;
    // The negative key comes first: A gives -1 and D gives +1. Swapping the two turns the axis
    // round.
    b.keyAxes = {
        {"Horizontal", K::A, K::D},
        {"Horizontal", K::LeftArrow, K::RightArrow},
        {"Vertical", K::S, K::W},
        {"Vertical", K::DownArrow, K::UpArrow},
    };
    // Mouse pixels scale so that a brisk flick reads about 1 in a frame; the orbit camera
    // clamps its look axes to -1..1. Window y grows downwards, the look axis upwards.
    b.sourceAxes = {
        {"Horizontal", S::GamepadLeftX, 1.f, 0.2f},
        {"Vertical", S::GamepadLeftY, 1.f, 0.2f},
        {"Mouse X", S::MouseX, 0.1f, 0.f},
        {"Mouse Y", S::MouseY, -0.1f, 0.f},
        {"Mouse X", S::GamepadRightX, 0.5f, 0.15f},
        {"Mouse Y", S::GamepadRightY, 0.5f, 0.15f},
        {"Mouse ScrollWheel", S::ScrollWheel, 0.1f, 0.f},
    };
    // Several rows may name one control, and one key may serve several controls: Q drives both
    // Shoulder and Aim Shoulder.
    b.buttons = {
        {"Fire", K::Mouse0},
        {"Aim", K::Mouse1},
        {"Jump", K::Space},
        {"Jump", K::GamepadA},
        {"Sprint", K::LeftShift},
        {"Sprint", K::GamepadLeftStick},
        {"Crouch", K::LeftControl},
        {"Cover", K::C},
        {"Cover", K::GamepadB},
        {"Reload", K::R},
        {"Reload", K::GamepadX},
        {"Aidkit", K::H},
        {"Aidkit", K::GamepadDPadDown},
        {"Pickup", K::F},
        {"Pickup", K::GamepadY},
        {"Shoulder", K::Q},
        {"Shoulder", K::GamepadRightShoulder},
        {"Aim Shoulder", K::Q},
        {"Aim Shoulder", K::GamepadRightShoulder},
        {"Drop", K::G},
        {"Change", K::Tab},
        {"Change", K::GamepadLeftShoulder},
        {"Weapon1", K::Alpha1},
        {"Weapon1", K::GamepadDPadLeft},
        {"Weapon2", K::Alpha2},
        {"Weapon2", K::GamepadDPadUp},
        {"Weapon3", K::Alpha3},
        {"Weapon3", K::GamepadDPadRight},
        {"Pause", K::GamepadStart},
        {"Debug", K::F3},
    };
    b.sourceButtons = {
        {"Fire", S::GamepadRightTrigger, 0.5f},
        {"Aim", S::GamepadLeftTrigger, 0.5f},
    };
    // A separate set of names from the virtual buttons: "Pause" here and the "Pause" on the pad's
    // Start button above are two different controls.
    b.platformButtons = {
        {"Pause", K::Escape},
        {"Pause", K::P},
        {"Pause", K::GamepadBack},
    };
    return b;
}

namespace {
void AddOnce(std::vector<std::string>& out, const std::string& name) {
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

// Rows of the description, keyed by control, in first-seen order.
struct Row {
    std::string control;
    std::vector<std::string> desktop, pad;
};

// The reference points into the vector, and a later call may add a row and move them all, so
// finish with one row before asking for the next.
Row& RowFor(std::vector<Row>& rows, const std::string& control) {
    for (Row& r : rows)
        if (r.control == control) return r;
    rows.push_back(Row{control, {}, {}});
    return rows.back();
}

std::string Join(const std::vector<std::string>& parts) {
    if (parts.empty()) return "-";
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) s += ", ";
        s += parts[i];
    }
    return s;
}
}  // namespace

std::vector<std::string> KeyBindings::AxisNames() const {
    std::vector<std::string> out;
    for (const auto& a : keyAxes) AddOnce(out, a.axis);
    for (const auto& a : sourceAxes) AddOnce(out, a.axis);
    for (const auto& a : onScreenAxes) AddOnce(out, a);
    return out;
}

// Platform buttons are left out. The default table still lists "Pause", because its Start row is
// among the ordinary buttons.
std::vector<std::string> KeyBindings::ButtonNames() const {
    std::vector<std::string> out;
    for (const auto& b : buttons) AddOnce(out, b.button);
    for (const auto& b : sourceButtons) AddOnce(out, b.button);
    for (const auto& b : onScreenButtons) AddOnce(out, b);
    return out;
}

std::string KeyBindings::Describe() const {
    std::vector<Row> rows;
    auto addKey = [&](const std::string& control, KeyCode k) {
        std::string name(KeyCodeName(k));
        // Tested before RowFor, so that a key without a display name does not create an empty row.
        if (name.empty()) return;
        Row& r = RowFor(rows, control);
        (IsGamepadKey(k) ? r.pad : r.desktop).push_back(name);
    };
    for (const auto& a : keyAxes) {
        // A pair makes one entry, negative key first, so the default Horizontal row starts with "A
        // / D".
        Row& r = RowFor(rows, a.axis);
        r.desktop.push_back(std::string(KeyCodeName(a.negative)) + " / " +
                            std::string(KeyCodeName(a.positive)));
    }
    for (const auto& a : sourceAxes) {
        Row& r = RowFor(rows, a.axis);
        std::string name(AxisSourceName(a.source));
        (IsDeltaSource(a.source) ? r.desktop : r.pad).push_back(name);
    }
    for (const auto& b : buttons) addKey(b.button, b.key);
    for (const auto& b : sourceButtons)
        RowFor(rows, b.button).pad.push_back(std::string(AxisSourceName(b.source)));
    // The suffix keeps these keys out of the virtual button's row: "Pause" shows Pad Start, while
    // "Pause (platform)" shows Escape, P and Pad Back.
    for (const auto& b : platformButtons) addKey(b.button + " (platform)", b.key);
    // Called only to make sure that the row exists; a control with no physical binding then shows
    // "-" in both columns.
    for (const auto& b : onScreenButtons) RowFor(rows, b);
    for (const auto& a : onScreenAxes) RowFor(rows, a);

    std::string out = "| control | keyboard and mouse | game controller |\n|---|---|---|\n";
    for (const Row& r : rows)
        out += "| " + r.control + " | " + Join(r.desktop) + " | " + Join(r.pad) + " |\n";
    return out;
}
