/*
 * Turns key codes and axis sources into the labels that KeyBindings::Describe prints. Letters,
 * digits and function keys are looked up by their offset in a table, and the other named keys go
 * through a switch. Every result views a string literal or a static table of them, so it stays
 * valid for the whole run and nothing has to be freed.
 */
#include "engine/input/KeyCode.h"

std::string_view KeyCodeName(KeyCode k) {
    // Each table must follow the enum's order and cover its whole range, as the offset from the
    // range's first code is the index.
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                          "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                          "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    int v = (int)k;
    // KeyCode::C is 99, and 99 - 97 gives index 2, "C". Both bounds are tested first, which keeps
    // the index within the 26 entries.
    if (v >= (int)KeyCode::A && v <= (int)KeyCode::Z) return letters[v - (int)KeyCode::A];
    if (v >= (int)KeyCode::Alpha0 && v <= (int)KeyCode::Alpha9)
        return digits[v - (int)KeyCode::Alpha0];
    // F5 is 286, and 286 - 282 gives index 4, "F5". The codes just below, up to PageDown at 281,
    // fall through to the switch.
    if (v >= (int)KeyCode::F1 && v <= (int)KeyCode::F12) return fkeys[v - (int)KeyCode::F1];
    switch (k) {
        case KeyCode::Backspace:
            return "Backspace";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::Return:
            return "Return";
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Delete:
            return "Delete";
        case KeyCode::UpArrow:
            return "Up Arrow";
        case KeyCode::DownArrow:
            return "Down Arrow";
        case KeyCode::RightArrow:
            return "Right Arrow";
        case KeyCode::LeftArrow:
            return "Left Arrow";
        case KeyCode::Insert:
            return "Insert";
        case KeyCode::Home:
            return "Home";
        case KeyCode::End:
            return "End";
        case KeyCode::PageUp:
            return "Page Up";
        case KeyCode::PageDown:
            return "Page Down";
        case KeyCode::RightShift:
            return "Right Shift";
        case KeyCode::LeftShift:
            return "Left Shift";
        case KeyCode::RightControl:
            return "Right Ctrl";
        case KeyCode::LeftControl:
            return "Left Ctrl";
        case KeyCode::RightAlt:
            return "Right Alt";
        case KeyCode::LeftAlt:
            return "Left Alt";
        case KeyCode::Mouse0:
            return "Mouse Left";
        case KeyCode::Mouse1:
            return "Mouse Right";
        case KeyCode::Mouse2:
            return "Mouse Middle";
        // Labels of the extra buttons count from one while the codes count from zero, hence Mouse3
        // reads "Mouse 4".
        case KeyCode::Mouse3:
            return "Mouse 4";
        case KeyCode::Mouse4:
            return "Mouse 5";
        // The "Pad" prefix tells these apart from the keyboard: KeyCode::A is "A" and GamepadA is
        // "Pad A".
        case KeyCode::GamepadA:
            return "Pad A";
        case KeyCode::GamepadB:
            return "Pad B";
        case KeyCode::GamepadX:
            return "Pad X";
        case KeyCode::GamepadY:
            return "Pad Y";
        case KeyCode::GamepadLeftShoulder:
            return "Pad Left Shoulder";
        case KeyCode::GamepadRightShoulder:
            return "Pad Right Shoulder";
        case KeyCode::GamepadBack:
            return "Pad Back";
        case KeyCode::GamepadStart:
            return "Pad Start";
        case KeyCode::GamepadLeftStick:
            return "Pad Left Stick Press";
        case KeyCode::GamepadRightStick:
            return "Pad Right Stick Press";
        case KeyCode::GamepadDPadUp:
            return "Pad D-Pad Up";
        case KeyCode::GamepadDPadDown:
            return "Pad D-Pad Down";
        case KeyCode::GamepadDPadLeft:
            return "Pad D-Pad Left";
        case KeyCode::GamepadDPadRight:
            return "Pad D-Pad Right";
        // Reached by KeyCode::None and by any number that has no enumerator. Describe takes the
        // empty name as the sign to leave the key out.
        default:
            return "";
    }
}

// These label the physical source, not the virtual axis it drives: the wheel is "Mouse Wheel"
// here, while the default table binds it to the axis "Mouse ScrollWheel".
std::string_view AxisSourceName(AxisSource s) {
    switch (s) {
        case AxisSource::MouseX:
            return "Mouse X";
        case AxisSource::MouseY:
            return "Mouse Y";
        case AxisSource::ScrollWheel:
            return "Mouse Wheel";
        case AxisSource::GamepadLeftX:
            return "Pad Left Stick X";
        case AxisSource::GamepadLeftY:
            return "Pad Left Stick Y";
        case AxisSource::GamepadRightX:
            return "Pad Right Stick X";
        case AxisSource::GamepadRightY:
            return "Pad Right Stick Y";
        case AxisSource::GamepadLeftTrigger:
            return "Pad Left Trigger";
        case AxisSource::GamepadRightTrigger:
            return "Pad Right Trigger";
        // None is spelled out instead of using a default, so that a compiler which warns about
        // unhandled enumerators can point out a newly added source. A value outside the enum also
        // ends at the empty string below.
        case AxisSource::None:
            break;
    }
    return "";
}
