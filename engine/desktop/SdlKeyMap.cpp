/*
 * Translates SDL's input codes by plain offsets where both sides count in the same order, and by
 * switches or a table where they do not. The functions keep no state, and a code without a match
 * gives None, -1 or the unknown scancode instead of an error. FromScancode and ToScancode share
 * the ranges and the table, so a key added to the table works in both directions.
 * FromControllerAxis and ControllerAxisValue work as a pair: the first names the source, the
 * second scales its readings.
 */
#include "engine/desktop/SdlKeyMap.h"

#include <SDL.h>

#include <algorithm>

// Goes by the symbol the current layout puts on the key, where FromScancode goes by its place. The
// direct cast for letters and digits relies on KeyCode keeping the ASCII values: SDLK_a is 97 and
// passes through as 97.
KeyCode SdlKeyMap::FromKeycode(int32_t k) {
    // Printable keys share their ASCII values.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return (KeyCode)k;
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            break;
    }
    // The offset from F1 carries over, as both sides number F1 to F12 without gaps: SDLK_F3 is 2
    // past SDLK_F1 and gives the key 2 past KeyCode::F1.
    if (k >= SDLK_F1 && k <= SDLK_F12) return (KeyCode)((int)KeyCode::F1 + (k - SDLK_F1));
    return KeyCode::None;
}

namespace {
// A position and its key, searched by either side. Each scancode and each key stands in the table
// once, which keeps the two directions inverse to each other; a second entry for a key would never
// be returned by ToScancode.
struct ScancodeKey {
    SDL_Scancode scancode;
    KeyCode key;
};

// Positions outside the letter, digit and function rows.
constexpr ScancodeKey kOtherPositions[] = {
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
};
}  // namespace

// SDL numbers the letter positions alphabetically, not in keyboard order, so an offset is enough:
// SDL_SCANCODE_D is 3 past SDL_SCANCODE_A and gives the key 3 past KeyCode::A. The enum's letters,
// digits 1 to 9 and function keys must stay in unbroken runs for this to hold.
KeyCode SdlKeyMap::FromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return (KeyCode)((int)KeyCode::A + (sc - SDL_SCANCODE_A));
    // SDL's digit row runs 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return (KeyCode)((int)KeyCode::Alpha1 + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return (KeyCode)((int)KeyCode::F1 + (sc - SDL_SCANCODE_F1));
    // Handled outside the table because it shares Return with the main key, and the table has one
    // position per key.
    if (sc == SDL_SCANCODE_KP_ENTER) return KeyCode::Return;
    // The digit 0 is found here: SDL puts it after 9, so the offset used for 1 to 9 does not reach
    // it.
    for (const ScancodeKey& p : kOtherPositions)
        if (p.scancode == sc) return p.key;
    return KeyCode::None;
}

// Tries the same ranges as FromScancode and then the table from the key's side. Keypad Enter does
// not survive the round trip: it becomes Return, and Return gives the main key's position.
int SdlKeyMap::ToScancode(KeyCode k) {
    const int v = (int)k;
    if (v >= (int)KeyCode::A && v <= (int)KeyCode::Z) return SDL_SCANCODE_A + (v - (int)KeyCode::A);
    if (v >= (int)KeyCode::Alpha1 && v <= (int)KeyCode::Alpha9)
        return SDL_SCANCODE_1 + (v - (int)KeyCode::Alpha1);
    if (v >= (int)KeyCode::F1 && v <= (int)KeyCode::F12)
        return SDL_SCANCODE_F1 + (v - (int)KeyCode::F1);
    for (const ScancodeKey& p : kOtherPositions)
        if (p.key == k) return p.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

// Subtracting one would not do, because SDL counts the middle button before the right one: SDL's 3
// (right) becomes 1, while 2 (middle) stays 2.
int SdlKeyMap::MouseButtonIndex(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// The triggers have no case here because SDL reports them as axes, which FromControllerAxis
// handles.
KeyCode SdlKeyMap::FromControllerButton(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::GamepadY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::GamepadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::GamepadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return KeyCode::GamepadRightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::GamepadDPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::GamepadDPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::GamepadDPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::GamepadDPadRight;
        default:
            return KeyCode::None;
    }
}

// The source returned here also decides how ControllerAxisValue treats a reading, so the two must
// be used for the same axis.
AxisSource SdlKeyMap::FromControllerAxis(int a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return AxisSource::GamepadLeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return AxisSource::GamepadLeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return AxisSource::GamepadRightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return AxisSource::GamepadRightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return AxisSource::GamepadLeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return AxisSource::GamepadRightTrigger;
        default:
            return AxisSource::None;
    }
}

// Scales by the largest positive reading, then adjusts by the kind of source. A stick pulled fully
// down reads 32767 and gives -1; a half-pulled trigger reads about 16384 and gives about 0.5.
float SdlKeyMap::ControllerAxisValue(AxisSource s, int16_t raw) {
    // The lowest reading, -32768, lands just below -1 after the division, and the clamp brings it
    // back.
    float v = std::clamp(raw / 32767.f, -1.f, 1.f);
    // Triggers have no negative side, so a reading below 0 counts as released.
    if (s == AxisSource::GamepadLeftTrigger || s == AxisSource::GamepadRightTrigger)
        return std::max(v, 0.f);
    // SDL's stick y grows downwards.
    if (s == AxisSource::GamepadLeftY || s == AxisSource::GamepadRightY) return -v;
    return v;
}
