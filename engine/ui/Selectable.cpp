/*
 * Maps pointer, selection and enablement changes to one visual state and fades the target graphic
 * to its colour. The event handlers only set flags and then call UpdateTransition, which derives
 * the state afresh and does nothing if it is already shown.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const {
    return RectTransform::Cast(transform());
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted, and a disabled one hides every other flag.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (selected_) return State::Selected;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTransition(bool instant) {
    State s = currentState();
    // shownOnce_ forces the first pass through; shown_ starts as Normal, so an initial Normal tint
    // would otherwise be skipped.
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.get();
    if (transition != Transition::ColorTint || !g) return;
    Color c = colors.normalColor;
    switch (s) {
        case State::Normal:
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Selected:
            c = colors.selectedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    float m = colors.colorMultiplier;
    // The multiplier scales alpha as well: 2 turns an alpha of 0.5 into 1.
    c = Color(c.r * m, c.g * m, c.b * m, c.a * m);
    g->CrossFadeColor(c, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    Select();
    pressed_ = true;
    UpdateTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a control disabled during a press doesn't stay
    // pressed.
    pressed_ = false;
    UpdateTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateTransition(false);
}

void Selectable::OnSelect() {
    selected_ = true;
    UpdateTransition(false);
}

void Selectable::OnDeselect() {
    selected_ = false;
    UpdateTransition(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Applies the tint without a fade, so the control doesn't appear in an outdated colour.
    UpdateTransition(true);
}

void Selectable::OnDisable() {
    // Press and hover end here, while selected_ is left to OnDeselect.
    pressed_ = hovered_ = false;
}

void Selectable::Update() {
    // Polled because interactable is a plain field that raises no event; an unchanged state
    // returns early.
    UpdateTransition(false);
}
