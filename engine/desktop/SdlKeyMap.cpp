#include "engine/desktop/SdlKeyMap.h"

#include <SDL.h>

#include <algorithm>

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
    if (k >= SDLK_F1 && k <= SDLK_F12) return (KeyCode)((int)KeyCode::F1 + (k - SDLK_F1));
    return KeyCode::None;
}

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

float SdlKeyMap::ControllerAxisValue(AxisSource s, int16_t raw) {
    float v = std::clamp(raw / 32767.f, -1.f, 1.f);
    if (s == AxisSource::GamepadLeftTrigger || s == AxisSource::GamepadRightTrigger)
        return std::max(v, 0.f);
    // SDL's stick y grows downwards.
    if (s == AxisSource::GamepadLeftY || s == AxisSource::GamepadRightY) return -v;
    return v;
}
