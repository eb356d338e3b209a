// SDL's device codes reach the binding table as the engine's codes.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/desktop/SdlKeyMap.h"

TEST(SdlKeyMap, KeysOfTheBindingTable) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Keypad Enter shares Return's code, so one binding serves both keys. Keys without an engine
    // code, such as Caps Lock, must give None and not a neighbouring key.
    const Case cases[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_PRINTSCREEN, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlKeyMap::FromKeycode(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlKeyMap, MouseButtonsAndPad) {
    // SDL counts left, middle, right as 1, 2, 3, while the engine's order is left, right, middle
    // from 0. Subtracting one would therefore swap the right and middle buttons. A button outside
    // the table gives -1.
    EXPECT_EQ(SdlKeyMap::MouseButtonIndex(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(SdlKeyMap::MouseButtonIndex(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(SdlKeyMap::MouseButtonIndex(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(SdlKeyMap::MouseButtonIndex(9), -1);
    EXPECT_EQ(SdlKeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_A), KeyCode::GamepadA);
    EXPECT_EQ(SdlKeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
              KeyCode::GamepadDPadRight);
    // The guide button has no engine code, so it maps to None like an unknown key.
    EXPECT_EQ(SdlKeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_GUIDE), KeyCode::None);
    EXPECT_EQ(SdlKeyMap::FromControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
              AxisSource::GamepadRightTrigger);
}

TEST(SdlKeyMap, AxisValuesTurnStickYUpAndKeepTriggersPositive) {
    using S = AxisSource;
    // Raw values run from -32768 to 32767, one step further on the negative side. Dividing by
    // 32767 makes -32768 about -1.00003, which the clamp brings back to -1.
    EXPECT_FLOAT_EQ(SdlKeyMap::ControllerAxisValue(S::GamepadLeftX, 32767), 1.f);
    EXPECT_FLOAT_EQ(SdlKeyMap::ControllerAxisValue(S::GamepadLeftX, -32768), -1.f);  // clamped
    // SDL reports a stick pushed up as negative, so both Y axes change sign here while X keeps its
    // own.
    EXPECT_FLOAT_EQ(SdlKeyMap::ControllerAxisValue(S::GamepadLeftY, -32768), 1.f);   // pushed up
    EXPECT_FLOAT_EQ(SdlKeyMap::ControllerAxisValue(S::GamepadRightY, 32767), -1.f);
    EXPECT_FLOAT_EQ(SdlKeyMap::ControllerAxisValue(S::GamepadLeftTrigger, 0), 0.f);
    // A trigger rests at 0, so a slightly negative reading is cut to 0 and does not become a small
    // backward pull.
    EXPECT_FLOAT_EQ(SdlKeyMap::ControllerAxisValue(S::GamepadLeftTrigger, -5), 0.f);
    EXPECT_FLOAT_EQ(SdlKeyMap::ControllerAxisValue(S::GamepadRightTrigger, 32767), 1.f);
}
