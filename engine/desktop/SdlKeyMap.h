#pragma once
// SDL's key, mouse-button and game-controller codes in the engine's KeyCode space.
#include <cstdint>

#include "engine/input/KeyCode.h"

namespace SdlKeyMap {
// The key of an SDL key symbol (SDL_Keycode); KeyCode::None for keys the game has no code for.
KeyCode FromKeycode(int32_t sdlKey);
// The key at a physical position (SDL_Scancode), named by where it sits on a US layout: the
// key left of S is KeyCode::A on every layout (Q on AZERTY), so bindings keep their places
// when the layout changes. KeyCode::None for positions the game has no code for.
KeyCode FromScancode(int sdlScancode);
// The position of a key (the inverse of FromScancode); 0 (SDL_SCANCODE_UNKNOWN) for none.
int ToScancode(KeyCode key);
// The mouse button of an SDL button number (1 left, 2 middle, 3 right, 4 and 5 the side
// buttons) as the feed's index: 0 left, 1 right, 2 middle, 3, 4; -1 for others.
int MouseButtonIndex(int sdlButton);
// A pad button of an SDL_GameControllerButton; KeyCode::None for others.
KeyCode FromControllerButton(int sdlButton);
// The source of an SDL_GameControllerAxis; AxisSource::None for others.
AxisSource FromControllerAxis(int sdlAxis);
// An SDL axis reading (-32768..32767) as the feed's value: sticks -1..1 with y positive
// upwards, triggers 0..1.
float ControllerAxisValue(AxisSource source, int16_t raw);
}  // namespace SdlKeyMap
