/*
 * Scrolls by shifting the content's anchoredPosition. Drag and wheel input both end in ScrollBy,
 * which masks the locked axes, moves, clamps and then notifies. Setting a normalized position
 * instead computes the shift directly. Both measure the content in the viewport's local space, and
 * both compare the normalized position before and after, so listeners run only on a real change.
 */
#include "engine/ui/ScrollRect.h"

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

// Can still return null when there is no viewport and the cast of the own transform fails, so
// callers check it.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Cast(transform());
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    // Content space to canvas space, then back into the viewport's space, so the result compares
    // directly with view->rect().
    Matrix4x4 toView = glm::inverse(view->localToCanvasMatrix()) * c->localToCanvasMatrix();
    Vector3 corners[4];
    c->GetLocalCorners(corners);
    // Starting from inverted infinities lets the first corner set both limits. Taking all four
    // corners keeps the box right when the content is rotated or flipped.
    Vector2 lo(Mathf::Infinity), hi(-Mathf::Infinity);
    for (const Vector3& p : corners) {
        Vector2 q(toView * Vector4(p, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return Rect::MinMax(lo, hi);
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    RectTransform* view = ViewRect();
    if (!c || !view || movementType == MovementType::Unrestricted) return;
    Rect b = ContentBounds(), v = view->rect();
    Vector2 offset(0);
    // x: a narrow content sits at the left; y: a short content sits at the top.
    if (b.width <= v.width)
        offset.x = v.xMin() - b.xMin();
    else if (b.xMin() > v.xMin())
        offset.x = v.xMin() - b.xMin();
    else if (b.xMax() < v.xMax())
        offset.x = v.xMax() - b.xMax();
    // y mirrors x with the top edge as the resting side. For a viewport from 0 to 100 and content
    // from -150 to 50, yMax falls short by 50, so the content moves up 50.
    if (b.height <= v.height)
        offset.y = v.yMax() - b.yMax();
    else if (b.yMax() < v.yMax())
        offset.y = v.yMax() - b.yMax();
    else if (b.yMin() > v.yMin())
        offset.y = v.yMin() - b.yMin();
    c->anchoredPosition += offset;
}

void ScrollRect::ScrollBy(Vector2 d) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 before = normalizedPosition();
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    c->anchoredPosition += d;
    Clamp();
    Vector2 after = normalizedPosition();
    // Content that fits on both axes reports a constant (0, 1), so moving it raises no event.
    if (after != before) onValueChanged.Invoke(after);
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = ViewRect();
    if (!view || !content) return {0, 0};
    Rect b = ContentBounds(), v = view->rect();
    Vector2 p(0);
    // The hidden part before the viewport's edge over the whole hidden length: content from -50 to
    // 150 in a viewport from 0 to 100 gives 50 / 100 = 0.5. The size test also avoids dividing by
    // zero.
    if (b.width > v.width) p.x = (v.xMin() - b.xMin()) / (b.width - v.width);
    if (b.height > v.height)
        p.y = (v.yMin() - b.yMin()) / (b.height - v.height);
    else
        p.y = 1;
    return p;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    Rect b = ContentBounds(), v = view->rect();
    // A locked axis keeps its current position as the target, which makes its shift zero.
    Vector2 target = normalizedPosition();
    if (horizontal) target.x = Mathf::Clamp01(p.x);
    if (vertical) target.y = Mathf::Clamp01(p.y);
    Vector2 d(0);
    // Solves the formula of normalizedPosition for the content's edge, then subtracts the present
    // edge to get the shift.
    if (b.width > v.width) d.x = (v.xMin() - target.x * (b.width - v.width)) - b.xMin();
    if (b.height > v.height) d.y = (v.yMin() - target.y * (b.height - v.height)) - b.yMin();
    Vector2 before = normalizedPosition();
    c->anchoredPosition += d;
    Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    dragging_ = false;
}
void ScrollRect::OnBeginDrag(PointerEventData&) {
    // Decided once per drag: a drag that begins while the component is disabled is ignored until
    // the next one begins.
    dragging_ = isActiveAndEnabled();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    RectTransform* view = ViewRect();
    float scale = view ? view->scaleFactor() : 1.f;
    // The pointer delta is in screen pixels: 30 pixels at a scale factor of 2 move the content 15
    // canvas pixels.
    ScrollBy(data.delta / scale);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    // Wheel away from the user shows what is above: the content moves down.
    Vector2 d(data.scrollDelta.x, -data.scrollDelta.y);
    ScrollBy(d * scrollSensitivity);
}
