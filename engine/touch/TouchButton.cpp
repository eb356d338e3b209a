#include "engine/touch/TouchButton.h"

#include "engine/input/VirtualInput.h"

void TouchButton::OnPointerDown(PointerEventData& data) {
    if (pointer_.held()) return;
    pointer_.Take(data.pointerId);
    pressedName_ = buttonName;
    VirtualInput::SetButtonDown(pressedName_);
}

void TouchButton::OnPointerUp(PointerEventData& data) {
    if (pointer_.Is(data.pointerId)) Release();
}

void TouchButton::OnDisable() {
    Release();
}

void TouchButton::Release() {
    if (!pointer_.held()) return;
    pointer_.Clear();
    VirtualInput::SetButtonUp(pressedName_);
}
