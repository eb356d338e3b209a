#include "engine/touch/TouchLookPad.h"

#include <cmath>

#include "engine/input/VirtualInput.h"

void TouchLookPad::OnPointerDown(PointerEventData& data) {
    if (!pointer_.held()) pointer_.Take(data.pointerId);
}

void TouchLookPad::OnInitializePotentialDrag(PointerEventData& data) {
    if (pointer_.Is(data.pointerId)) data.useDragThreshold = false;
}

void TouchLookPad::OnDrag(PointerEventData& data) {
    if (!pointer_.Is(data.pointerId)) return;
    Vector2 move = data.delta * sensitivity;
    if (!std::isfinite(move.x) || !std::isfinite(move.y)) return;
    VirtualInput::AddAxisDelta(xAxis, move.x);
    VirtualInput::AddAxisDelta(yAxis, move.y);
}

void TouchLookPad::OnPointerUp(PointerEventData& data) {
    if (pointer_.Is(data.pointerId)) pointer_.Clear();
}

void TouchLookPad::OnDisable() {
    pointer_.Clear();
}
