/*
 * Turns pointer events on a copy into a selection in its owner and steps of its anchored position.
 * Storing the result is left to the owner.
 */
#include "game/controls/UIMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/MyControlLayout.h"

void UIMover::Set(MyControlLayout* cc) {
    myControl = cc;
}

void UIMover::Start() {
    rect = RectTransform::Cast(transform());
    img = GetComponent<Image>();
}

// Binds on first use too, so a call that comes before Start still finds the rectangle.
RectTransform* UIMover::OwnRect() {
    if (!rect) rect = RectTransform::Cast(transform());
    return rect;
}

float UIMover::PointerScale() {
    Canvas* c = canvas;
    if (!c) {
        RectTransform* r = OwnRect();
        c = r ? r->rootCanvas() : nullptr;
    }
    float f = c ? c->screenScale() : 1.f;
    // OnDrag divides by this, so a zero, negative or non-finite factor is replaced by 1.
    return std::isfinite(f) && f > 0 ? f : 1.f;
}

void UIMover::OnPointerDown(PointerEventData&) {
    if (myControl) myControl->OnSelect(transform());
}

void UIMover::OnBeginDrag(PointerEventData&) {
    if (myControl) {
        myControl->OnSelect(transform());
        myControl->Selected = transform();
    }
    if (RectTransform* r = OwnRect()) StoreRect = r->anchoredPosition;
}

void UIMover::OnDrag(PointerEventData& data) {
    RectTransform* r = OwnRect();
    if (!r) return;
    // At a scale of 1.5, a pointer step of 30 pixels moves the copy by 20. A non-finite result is
    // dropped and the copy stays put.
    Vector2 next = r->anchoredPosition + data.delta / PointerScale();
    if (std::isfinite(next.x) && std::isfinite(next.y)) r->anchoredPosition = next;
}

void UIMover::OnEndDrag(PointerEventData&) {}
