/*
 * Keeps a number within two limits and shows it by moving the anchors of a fill and a handle.
 * Pointer input runs the other way: a screen point becomes a position along the track, then a
 * fraction, then a value through the common setter. That setter updates the visuals before it
 * notifies, so listeners see the slider already moved.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

float Slider::ClampValue(float v) const {
    // Sorting the limits lets minValue exceed maxValue; such a slider just runs backwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Debug::LogWarning("Slider '" + name() + "': ignored a NaN value");
        return;
    }
    // Compares with the value as reported, not the raw field, because the limits may have changed
    // since it was stored.
    float before = value();
    value_ = ClampValue(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Avoids dividing by a range that is practically zero.
    if (Mathf::Approximately(minValue, maxValue)) return 0.f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    // With limits 0 and 8, t = 0.25 gives 2; with 8 and 0 it gives 6.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

namespace {
// Index into Vector2: 0 is x, 1 is y.
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo(0), hi(1);
        // The fill grows from the side where the value starts: at t = 0.3 it spans 0 to 0.3, or
        // 0.7 to 1 when reversed.
        if (Reversed(direction))
            lo[axis] = 1.f - t;
        else
            hi[axis] = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0), hi(1);
        // Equal anchors on the axis pin the handle to one point, while the other axis stays
        // stretched over the parent.
        lo[axis] = hi[axis] = Reversed(direction) ? 1.f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

RectTransform* Slider::TrackRect() const {
    // The handle (or fill) moves inside its parent: that is the track pointers map onto.
    for (RectTransform* r : {handleRect.get(), fillRect.get()})
        if (r)
            if (auto* p = RectTransform::Cast(r->parent())) return p;
    return RectTransform::Cast(transform());
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* track = TrackRect();
    Vector2 local;
    if (!track || !track->ScreenToLocalPoint(data.position, local)) return;
    int axis = AxisOf(direction);
    Rect r = track->rect();
    float length = r.size()[axis];
    if (length <= 0) return;
    // On a track from -100 to 100, a pointer at 50 with a grip offset of 10 gives (50 - 10 + 100)
    // / 200 = 0.7, or 0.3 when reversed.
    float t = Mathf::Clamp01((local[axis] - handleOffset_ - r.min()[axis]) / length);
    if (Reversed(direction)) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // Checked here too, as the base method's early return doesn't stop this one.
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(data);
    handleOffset_ = 0;
    // A press on the handle keeps the grip point, so the value does not jump.
    RectTransform* handle = handleRect.get();
    RectTransform* track = TrackRect();
    Vector2 local, handleLocal;
    if (handle && track && handle->ContainsScreenPoint(data.position) &&
        track->ScreenToLocalPoint(data.position, local)) {
        Vector3 c[4];
        handle->GetCanvasCorners(c);
        // The midpoint of opposite corners is in canvas units; the scale factor turns it into the
        // screen pixels that ScreenToLocalPoint takes.
        Vector2 centre = (Vector2(c[0]) + Vector2(c[2])) * 0.5f * track->scaleFactor();
        if (track->ScreenToLocalPoint(centre, handleLocal))
            handleOffset_ = (local - handleLocal)[AxisOf(direction)];
        return;
    }
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Slider moves follow the pointer at once, without the drag threshold's dead zone.
    data.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits are public fields and may have changed, so the stored value is fitted again,
    // without notifying.
    value_ = ClampValue(value_);
    UpdateVisuals();
}
