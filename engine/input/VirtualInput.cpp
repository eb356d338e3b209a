/*
 * Forwards named axis and button calls to the InputSystem that InputSystem::Get() returns. Nothing
 * is stored here: the pointer is fetched and tested for null on each call, so callers need not
 * know whether a system is installed.
 */
#include "engine/input/VirtualInput.h"

#include "engine/input/InputSystem.h"

namespace VirtualInput {
float GetAxis(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s ? s->Axis(name) : 0.f;
}
float GetAxisRaw(std::string_view name) {
    // Delegates instead of asking the system itself, so both functions share one null check and
    // one value.
    return GetAxis(name);
}
bool GetButton(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->Button(name);
}
bool GetButtonDown(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->ButtonDown(name);
}
bool GetButtonUp(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->ButtonUp(name);
}
// Tells an unknown name from a known axis at rest, since GetAxis reads 0 for both.
bool AxisExists(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->AxisExists(name);
}
bool ButtonExists(std::string_view name) {
    InputSystem* s = InputSystem::Get();
    return s && s->ButtonExists(name);
}
void SetButtonDown(std::string_view name) {
    if (InputSystem* s = InputSystem::Get()) s->SetButtonDown(name);
}
void SetButtonUp(std::string_view name) {
    if (InputSystem* s = InputSystem::Get()) s->SetButtonUp(name);
}
void SetAxis(std::string_view name, float value) {
    if (InputSystem* s = InputSystem::Get()) s->SetAxis(name, value);
}
void SetAxisZero(std::string_view name) {
    if (InputSystem* s = InputSystem::Get()) s->SetAxisZero(name);
}
void AddAxisDelta(std::string_view name, float amount) {
    if (InputSystem* s = InputSystem::Get()) s->AddAxisDelta(name, amount);
}
}  // namespace VirtualInput
