/*
 * Runs onClick for a click, testing interactability at that moment.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}
