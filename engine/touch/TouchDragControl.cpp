/*
 * Tracks one pointer from press to release and passes its events to the OnHold hooks, ignoring
 * other pointers throughout.
 */
#include "engine/touch/TouchDragControl.h"

void TouchDragControl::OnPointerDown(PointerEventData& data) {
    if (pointer_.held()) return;
    pointer_.Take(data.pointerId);
    OnHoldStart(data);
}

void TouchDragControl::OnInitializePotentialDrag(PointerEventData& data) {
    // The control follows the first movement, not only after the drag threshold.
    if (pointer_.Is(data.pointerId)) data.useDragThreshold = false;
}

void TouchDragControl::OnDrag(PointerEventData& data) {
    if (pointer_.Is(data.pointerId)) OnHoldMove(data);
}

void TouchDragControl::OnPointerUp(PointerEventData& data) {
    if (pointer_.Is(data.pointerId)) LetGo();
}

void TouchDragControl::OnDisable() {
    LetGo();
}

void TouchDragControl::LetGo() {
    // Keeps OnHoldEnd to one call per hold, even when a disable follows the release. The pointer
    // is cleared first, so pressed() is already false inside the hook.
    if (!pointer_.held()) return;
    pointer_.Clear();
    OnHoldEnd();
}
