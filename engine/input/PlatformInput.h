#pragma once
// Platform buttons and physical keys the game reads directly (Escape, "Pause"), from the
// current run's InputSystem, with the same frame rule as the virtual controls.
#include <string_view>

#include "engine/input/KeyCode.h"

namespace PlatformInput {
// A platform button of the binding table ("Pause": Escape, P, the pad's Back).
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
// A physical key, mouse button or pad button.
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
}  // namespace PlatformInput
