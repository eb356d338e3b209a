#pragma once
// TouchStick: while a pointer holds it, the virtual axes `horizontalAxis` and
// `verticalAxis` get the pointer's offset from the control's centre over `radius`
// (in the control's own units, so it grows with the control's scale and the canvas's),
// clamped to length 1, added to what keys and pads give them; the stick's
// part goes back to 0 at the pointer's release or cancel and when the control is disabled
// or destroyed. Non-finite positions are ignored.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/touch/TouchDragControl.h"
#include "engine/ui/RectTransform.h"

class TouchStick : public TouchDragControl {
    ZF_COMPONENT(TouchStick)
  public:
    TouchStick() = default;

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100;  // the control's own units; the offset that reads as full deflection
    // Optional: a child rectangle moved by the value times the radius, so the player sees
    // the stick's deflection.
    Ref<RectTransform> knob;

    // The stick's value for a screen-pixel offset and a radius in screen pixels: the
    // offset over the radius, clamped to length 1; (0, 0) for a radius that is not
    // positive and finite or an offset that is not finite.
    static Vector2 Deflection(Vector2 offset, float radiusPixels);
    // The value the axes were last given (0, 0 when not held).
    Vector2 value() const { return value_; }

  protected:
    TouchStick(const TouchStick&) = default;
    void OnHoldStart(PointerEventData& data) override { Follow(data.position); }
    void OnHoldMove(PointerEventData& data) override { Follow(data.position); }
    void OnHoldEnd() override { Apply({0, 0}); }

  private:
    void Follow(Vector2 screenPos);
    void Apply(Vector2 v);

    Vector2 value_{0, 0};
};
