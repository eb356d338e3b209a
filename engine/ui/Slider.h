#pragma once
// Slider: a value in [minValue, maxValue] (whole numbers when asked) set by code or by
// pressing and dragging along its rectangle. The fill rectangle stretches to the value
// and the handle sits at it (their anchors are set on each change).
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ZF_COMPONENT(Slider)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Slider() = default;

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    // Runs with the new value when it changes (not for the WithoutNotify setter).
    UIEvent<float> onValueChanged;

    // The value clamped to the range (and rounded with wholeNumbers).
    float value() const { return ClampValue(value_); }
    // Clamps (and rounds); notifies only when the value changes. NaN is ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Position of the value in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // The value v would become (clamped, rounded).
    float ClampValue(float v) const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;

  protected:
    Slider(const Slider&) = default;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    // Sets the value from a pointer on the slider's track.
    void UpdateDrag(const PointerEventData& data);
    RectTransform* TrackRect() const;

    float value_ = 0;
    float handleOffset_ = 0;  // where on the handle the press was, along the axis
};
