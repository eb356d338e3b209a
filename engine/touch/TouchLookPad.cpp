/*
 * Turns the holding pointer's movement into virtual axis deltas.
 */
#include "engine/touch/TouchLookPad.h"

#include <cmath>

#include "engine/input/VirtualInput.h"

void TouchLookPad::OnHoldMove(PointerEventData& data) {
    Vector2 move = data.delta * sensitivity;
    // One non-finite component drops the whole move, leaving both axes untouched.
    if (!std::isfinite(move.x) || !std::isfinite(move.y)) return;
    VirtualInput::AddAxisDelta(xAxis, move.x);
    VirtualInput::AddAxisDelta(yAxis, move.y);
}
