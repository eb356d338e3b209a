/*
 * Holds a virtual button in InputSystem for the one pointer that pressed it, from OnPointerDown
 * until Release.
 */
#include "engine/touch/TouchButton.h"

#include "engine/input/InputSystem.h"

void TouchButton::OnPointerDown(PointerEventData& data) {
    if (pointer_.held()) return;
    pointer_.Take(data.pointerId);
    pressedName_ = buttonName;
    if (InputSystem* input = InputSystem::Get()) input->TouchButton(pressedName_, true);
}

void TouchButton::OnPointerUp(PointerEventData& data) {
    if (pointer_.Is(data.pointerId)) Release();
}

void TouchButton::OnDisable() {
    Release();
}

void TouchButton::Release() {
    // Pointer-up and OnDisable can both lead here; the check makes the second call do nothing.
    if (!pointer_.held()) return;
    pointer_.Clear();
    if (InputSystem* input = InputSystem::Get()) input->TouchButton(pressedName_, false);
}
