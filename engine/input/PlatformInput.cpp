/*
 * Forwards each query to whatever InputSystem::Get() returns at that moment, keeping no pointer
 * between calls. While there is none, the && stops before the pointer is used and the answer is
 * false, for held states and edges alike.
 */
#include "engine/input/PlatformInput.h"

#include "engine/input/InputSystem.h"

namespace PlatformInput {
bool GetButton(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->PlatformButton(name);
}
bool GetButtonDown(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->PlatformButtonDown(name);
}
bool GetButtonUp(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->PlatformButtonUp(name);
}
bool GetKey(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && s->Key(key);
}
bool GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && s->KeyDown(key);
}
bool GetKeyUp(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && s->KeyUp(key);
}
}  // namespace PlatformInput
