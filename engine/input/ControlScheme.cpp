/*
 * Holds the player's rebindable controls: edits them, finds clashes, turns them into the engine's
 * KeyBindings and stores them as text. Default supplies the list of actions, and the other methods
 * look actions up in it by name. AssignKey and AssignPad take an input away from its former
 * holder, while FromText checks each line by itself, so a loaded scheme may give one input to two
 * actions; Conflicts reports those. FromText starts from Default, so an action or setting with no
 * readable line keeps its default.
 */
#include "engine/input/ControlScheme.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {
using K = KeyCode;
using S = AxisSource;

// AssignKey refuses these and leaves the slot as it was.
constexpr K kReservedKeys[] = {K::Escape, K::P, K::F1, K::F2, K::F3, K::F11};
constexpr K kReservedPad[] = {K::GamepadStart, K::GamepadBack};

// These four actions become key axes in ToBindings, not buttons, and they take no pad input.
bool IsMove(std::string_view action) {
    return action == "Forward" || action == "Back" || action == "Left" || action == "Right";
}

bool IsTrigger(S s) {
    return s == S::GamepadLeftTrigger || s == S::GamepadRightTrigger;
}

bool IsKeyboardOrMouse(K k) {
    // A code for which KeyCodeName has no text is refused, so a number that names no key cannot be
    // bound.
    return k != K::None && !IsGamepadKey(k) && !KeyCodeName(k).empty();
}

std::string Name(K k) {
    return std::string(KeyCodeName(k));
}

// A pad input as stored: "b<code>", "a<source>" or "-".
std::string PadText(const PadInput& p) {
    if (p.button != K::None) return "b" + std::to_string((int)p.button);
    if (p.trigger != S::None) return "a" + std::to_string((int)p.trigger);
    return "-";
}

template <typename T>
bool ReadNumber(std::string_view s, T& out) {
    // The whole of s must be the number. For "12x" the parse stops at the x and the result is
    // false, though out already holds 12, so callers read into a local first.
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ReadKey(std::string_view s, K& out) {
    int v = 0;
    if (!ReadNumber(s, v)) return false;
    // Zero stands for an empty slot and is handled apart, because IsKeyboardOrMouse refuses
    // K::None.
    if (v == 0) {
        out = K::None;
        return true;
    }
    // The range is tested before the cast, so the key lookups get no code outside the enum's
    // count.
    if (v < 0 || v >= kKeyCodeCount || !IsKeyboardOrMouse((K)v)) return false;
    out = (K)v;
    return true;
}

// Writes out only when it returns true. The letter picks the enum that the number is checked
// against, so a stick axis after "a" or a keyboard key after "b" fails.
bool ReadPad(std::string_view s, PadInput& out) {
    if (s == "-") {
        out = {};
        return true;
    }
    if (s.size() < 2) return false;
    int v = 0;
    if (!ReadNumber(s.substr(1), v)) return false;
    if (s[0] == 'b' && v >= 0 && v < kKeyCodeCount && IsGamepadKey((K)v)) {
        out = {(K)v, S::None};
        return true;
    }
    if (s[0] == 'a' && v >= 0 && v < kAxisSourceCount && IsTrigger((S)v)) {
        out = {K::None, (S)v};
        return true;
    }
    return false;
}

// The words are views into line and last only as long as the text behind it. Carriage returns
// count as blanks, so text with Windows line ends reads the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t b = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > b) out.push_back(line.substr(b, i - b));
    }
    return out;
}

std::string FloatText(float v) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale, so saving and loading does not shift a setting.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}
}  // namespace

std::string PadInputName(const PadInput& pad) {
    if (pad.button != K::None) return Name(pad.button);
    if (pad.trigger != S::None) return std::string(AxisSourceName(pad.trigger));
    return "-";
}

ControlScheme ControlScheme::Default() {
    ControlScheme s;
    auto pad = [](K b) { return PadInput{b, S::None}; };
    auto trigger = [](S t) { return PadInput{K::None, t}; };
    // Each row is the action's name, its label for messages, key, alternate key and pad input.
    // Stored schemes refer to the name, so after a rename the old "bind" lines are reported as
    // having no such action.
    s.actions = {
        {"Forward", "MOVE FORWARD", K::W, K::UpArrow, {}},
        {"Back", "MOVE BACK", K::S, K::DownArrow, {}},
        {"Left", "MOVE LEFT", K::A, K::LeftArrow, {}},
        {"Right", "MOVE RIGHT", K::D, K::RightArrow, {}},
        {"Fire", "FIRE", K::Mouse0, K::None, trigger(S::GamepadRightTrigger)},
        {"Aim", "AIM", K::Mouse1, K::None, trigger(S::GamepadLeftTrigger)},
        {"Jump", "JUMP", K::Space, K::None, pad(K::GamepadA)},
        {"Sprint", "SPRINT", K::LeftShift, K::None, pad(K::GamepadLeftStick)},
        {"Crouch", "CROUCH", K::LeftControl, K::None, {}},
        {"Cover", "COVER", K::C, K::None, pad(K::GamepadB)},
        {"Reload", "RELOAD", K::R, K::None, pad(K::GamepadX)},
        {"Aidkit", "AID KIT", K::H, K::None, pad(K::GamepadDPadDown)},
        {"Pickup", "PICK UP", K::F, K::None, pad(K::GamepadY)},
        {"Shoulder", "SHOULDER", K::Q, K::None, pad(K::GamepadRightShoulder)},
        {"Drop", "DROP WEAPON", K::G, K::None, {}},
        {"Change", "CHANGE WEAPON", K::Tab, K::None, pad(K::GamepadLeftShoulder)},
        {"Weapon1", "WEAPON 1", K::Alpha1, K::None, pad(K::GamepadDPadLeft)},
        {"Weapon2", "WEAPON 2", K::Alpha2, K::None, pad(K::GamepadDPadUp)},
        {"Weapon3", "WEAPON 3", K::Alpha3, K::None, pad(K::GamepadDPadRight)},
    };
    return s;
}

// The result points into actions, so it must not be kept across a change to that vector's size; an
// unknown name gives null.
const ActionBinding* ControlScheme::Find(std::string_view action) const {
    for (const ActionBinding& a : actions)
        if (a.action == action) return &a;
    return nullptr;
}

AssignResult ControlScheme::AssignKey(std::string_view action, BindSlot slot, KeyCode key) {
    AssignResult r;
    auto it = std::find_if(actions.begin(), actions.end(),
                           [&](const ActionBinding& a) { return a.action == action; });
    if (it == actions.end() || slot == BindSlot::Pad) {
        r.message = "No keyboard slot " + std::string(action);
        return r;
    }
    // K::None passes this test and the next, as it is the way to clear a slot.
    if (key != K::None && !IsKeyboardOrMouse(key)) {
        r.message = "Not a key or mouse button";
        return r;
    }
    if (std::find(std::begin(kReservedKeys), std::end(kReservedKeys), key) !=
        std::end(kReservedKeys)) {
        r.message = Name(key) + " is kept for the game itself";
        return r;
    }
    // A reference to the slot itself, so that the loop below can tell it by address from other
    // slots holding the same key.
    KeyCode& target = slot == BindSlot::Key ? it->key : it->altKey;
    if (key != K::None) {
        for (ActionBinding& other : actions) {
            for (KeyCode* held : {&other.key, &other.altKey}) {
                // The slot being set is skipped, but the same action's other slot is not: giving
                // Forward's altKey W empties its key. All holders lose the key, and takenFrom
                // names the last of the other actions that had it.
                if (held == &target || *held != key) continue;
                *held = K::None;
                if (&other != &*it) r.takenFrom = other.action;
            }
        }
    }
    target = key;
    r.done = true;
    if (key == K::None)
        r.message = it->label + ": no key";
    else if (!r.takenFrom.empty())
        r.message = Name(key) + " moved from " + Find(r.takenFrom)->label + " to " + it->label +
                    "; " + Find(r.takenFrom)->label + " has no key there now";
    else
        r.message = it->label + ": " + Name(key);
    return r;
}

AssignResult ControlScheme::AssignPad(std::string_view action, PadInput pad) {
    AssignResult r;
    auto it = std::find_if(actions.begin(), actions.end(),
                           [&](const ActionBinding& a) { return a.action == action; });
    if (it == actions.end() || IsMove(action)) {
        r.message = "Moving is the left stick";
        return r;
    }
    // An empty PadInput passes and clears the binding. One with both a button and a trigger is
    // refused, since PadText and PadInputName would show just the button.
    if ((pad.button != K::None && !IsGamepadKey(pad.button)) ||
        (pad.trigger != S::None && !IsTrigger(pad.trigger)) ||
        (pad.button != K::None && pad.trigger != S::None)) {
        r.message = "Not a controller button or trigger";
        return r;
    }
    if (std::find(std::begin(kReservedPad), std::end(kReservedPad), pad.button) !=
        std::end(kReservedPad)) {
        r.message = PadInputName(pad) + " is kept for pause";
        return r;
    }
    if (pad != PadInput{}) {
        // Only whole inputs are compared, which is enough because a pad input holds either a
        // button or a trigger. The action itself is skipped, so assigning the same input again
        // reports no move.
        for (ActionBinding& other : actions) {
            if (&other == &*it || other.pad != pad) continue;
            other.pad = {};
            r.takenFrom = other.action;
        }
    }
    it->pad = pad;
    r.done = true;
    if (!r.takenFrom.empty())
        r.message = PadInputName(pad) + " moved from " + Find(r.takenFrom)->label + " to " +
                    it->label + "; " + Find(r.takenFrom)->label + " has no button now";
    else
        r.message = it->label + ": " + PadInputName(pad);
    return r;
}

std::vector<ControlConflict> ControlScheme::Conflicts() const {
    // Inputs are held by display name, which lets keys, buttons and triggers share one list. The
    // pointers stay good because this const method leaves actions alone.
    struct Held {
        std::string input;
        const ActionBinding* by;
    };
    std::vector<Held> held;
    for (const ActionBinding& a : actions) {
        if (a.key != K::None) held.push_back({Name(a.key), &a});
        if (a.altKey != K::None && a.altKey != a.key) held.push_back({Name(a.altKey), &a});
        if (a.pad != PadInput{}) held.push_back({PadInputName(a.pad), &a});
    }
    std::vector<ControlConflict> out;
    // Each pair is looked at once, so an input shared by three actions gives three conflicts. Two
    // entries of the same action do not count.
    for (size_t i = 0; i < held.size(); ++i)
        for (size_t j = i + 1; j < held.size(); ++j)
            if (held[i].input == held[j].input && held[i].by != held[j].by)
                out.push_back({held[i].input, held[i].by->action, held[j].by->action});
    return out;
}

KeyBindings ControlScheme::ToBindings() const {
    // Starting from the engine's defaults keeps the bindings that the scheme does not govern.
    // Those it does govern are removed first, or a default key would go on working beside the one
    // the player chose.
    KeyBindings b = KeyBindings::Default();
    auto governed = [this](const std::string& button) {
        return Find(button) != nullptr || button == "Aim Shoulder";
    };
    std::erase_if(b.buttons, [&](const ButtonBinding& x) { return governed(x.button); });
    std::erase_if(b.sourceButtons,
                  [&](const SourceButtonBinding& x) { return governed(x.button); });
    b.keyAxes.clear();
    auto keyOf = [this](const char* a, bool alt) {
        const ActionBinding* x = Find(a);
        return x ? (alt ? x->altKey : x->key) : K::None;
    };
    // The main keys come first and the alternates second, giving two entries per axis: by default
    // A/D and S/W, then the arrows. The negative direction goes first in each, and an empty slot
    // leaves K::None on its side.
    for (bool alt : {false, true}) {
        b.keyAxes.push_back({"Horizontal", keyOf("Left", alt), keyOf("Right", alt)});
        b.keyAxes.push_back({"Vertical", keyOf("Back", alt), keyOf("Forward", alt)});
    }
    for (const ActionBinding& a : actions) {
        // The moving actions already went into the key axes above.
        if (IsMove(a.action)) continue;
        // Shoulder also swaps the aiming shoulder, as it does by default.
        std::vector<std::string> buttons = {a.action};
        if (a.action == "Shoulder") buttons.push_back("Aim Shoulder");
        for (const std::string& button : buttons) {
            for (K k : {a.key, a.altKey})
                if (k != K::None) b.buttons.push_back({button, k});
            if (a.pad.button != K::None) b.buttons.push_back({button, a.pad.button});
            if (a.pad.trigger != S::None) b.sourceButtons.push_back({button, a.pad.trigger, 0.5f});
        }
    }
    const float lookY = invertY ? -1.f : 1.f;
    // The scales multiplied here belong to the fresh default bindings, so calling ToBindings again
    // does not pile the factors up. Inverting flips only the vertical axes: with stickLook at 2,
    // the right stick's X scale is multiplied by 2 and its Y scale by -2.
    for (SourceAxisBinding& s : b.sourceAxes) {
        switch (s.source) {
            case S::GamepadLeftX:
            case S::GamepadLeftY:
                s.deadZone = stickDeadZone;
                break;
            case S::GamepadRightX:
            case S::GamepadRightY:
                // The looking stick gets three quarters of the moving stick's dead zone, so a
                // setting of 0.2 gives 0.15 here.
                s.deadZone = stickDeadZone * 0.75f;
                s.scale *= stickLook * (s.source == S::GamepadRightY ? lookY : 1.f);
                break;
            case S::MouseX:
            case S::MouseY:
                s.scale *= mouseLook * (s.source == S::MouseY ? lookY : 1.f);
                break;
            default:
                break;
        }
    }
    return b;
}

std::string ControlScheme::ToText() const {
    // FromText insists on this first line, so changing it makes texts already stored fall back to
    // the defaults. Keys and pad inputs are written as enum numbers, so renumbering KeyCode or
    // AxisSource would change what a stored scheme means.
    std::string out = "controls 1\n";
    for (const ActionBinding& a : actions)
        out += "bind " + a.action + " " + std::to_string((int)a.key) + " " +
               std::to_string((int)a.altKey) + " " + PadText(a.pad) + "\n";
    out += "deadzone " + FloatText(stickDeadZone) + "\n";
    out += std::string("inverty ") + (invertY ? "1" : "0") + "\n";
    out += "mouselook " + FloatText(mouseLook) + "\n";
    out += "sticklook " + FloatText(stickLook) + "\n";
    return out;
}

ControlScheme ControlScheme::FromText(std::string_view text, std::vector<std::string>& problems) {
    ControlScheme s = Default();
    // Empty text gives the defaults without reporting a problem.
    if (text.empty()) return s;
    std::vector<std::string_view> lines;
    // The <= lets a text ending in a newline yield one last empty line, which the loop below skips
    // as it has no words.
    for (size_t start = 0; start <= text.size();) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    std::vector<std::string_view> head =
        lines.empty() ? std::vector<std::string_view>{} : Words(lines[0]);
    // A wrong first line is the one error that gives up the whole text; later ones cost only their
    // own line.
    if (head.size() != 2 || head[0] != "controls" || head[1] != "1") {
        problems.push_back("not a stored control scheme; the default controls are used");
        return s;
    }
    auto say = [&](size_t i, const std::string& why) {
        problems.push_back("line " + std::to_string(i + 1) + ": " + why);
    };
    auto readSetting = [&](size_t i, std::string_view value, float lo, float hi, float& out) {
        float v = 0;
        // Written as a negated range test so that "nan", which from_chars accepts, is refused as
        // well. On failure out keeps the value it had.
        if (!ReadNumber(value, v) || !(v >= lo && v <= hi))
            say(i, "the value " + std::string(value) + " is out of range");
        else
            out = v;
    };
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> w = Words(lines[i]);
        if (w.empty()) continue;
        if (w[0] == "bind" && w.size() == 5) {
            auto it = std::find_if(s.actions.begin(), s.actions.end(),
                                   [&](const ActionBinding& a) { return a.action == w[1]; });
            // The inputs are read into a scratch binding first, so a line whose last field is bad
            // does not change the keys either. When an action has several good lines, the last one
            // counts.
            ActionBinding parsed;
            if (it == s.actions.end()) {
                say(i, "no action " + std::string(w[1]));
            } else if (!ReadKey(w[2], parsed.key) || !ReadKey(w[3], parsed.altKey) ||
                       !ReadPad(w[4], parsed.pad) ||
                       (IsMove(it->action) && parsed.pad != PadInput{})) {
                say(i, "the inputs of " + it->action + " cannot be read");
            } else {
                it->key = parsed.key;
                it->altKey = parsed.altKey;
                it->pad = parsed.pad;
            }
        } else if (w[0] == "deadzone" && w.size() == 2) {
            readSetting(i, w[1], kDeadZoneMin, kDeadZoneMax, s.stickDeadZone);
        } else if (w[0] == "mouselook" && w.size() == 2) {
            readSetting(i, w[1], kLookMin, kLookMax, s.mouseLook);
        } else if (w[0] == "sticklook" && w.size() == 2) {
            readSetting(i, w[1], kLookMin, kLookMax, s.stickLook);
        } else if (w[0] == "inverty" && w.size() == 2 && (w[1] == "0" || w[1] == "1")) {
            s.invertY = w[1] == "1";
        } else {
            // Takes in unknown words, a wrong number of words and an "inverty" other than 0 or 1;
            // reading goes on with the next line.
            say(i, "cannot be read");
        }
    }
    return s;
}
