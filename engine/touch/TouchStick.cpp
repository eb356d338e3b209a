#include "engine/touch/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace {
bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

Vector2 TouchStick::Deflection(Vector2 offset, float radiusPixels) {
    if (!IsFinite(offset) || !std::isfinite(radiusPixels) || radiusPixels <= 0) return {0, 0};
    // Scaled by the larger component first, so a huge offset cannot overflow the length.
    float largest = std::max(std::fabs(offset.x), std::fabs(offset.y));
    if (largest == 0) return {0, 0};
    Vector2 direction = offset / largest;
    float length = glm::length(direction) * (largest / radiusPixels);
    return direction / glm::length(direction) * std::min(length, 1.f);
}

void TouchStick::Follow(Vector2 screenPos) {
    const RectTransform* rect = RectTransform::Cast(transform());
    if (!rect || !IsFinite(screenPos)) return;
    const Rect onScreen = rect->screenRect();
    // Screen pixels per unit of the control: the canvas's factor times the control's scale.
    const float perUnit =
        rect->rect().width > 0 ? onScreen.width / rect->rect().width : rect->scaleFactor();
    Apply(Deflection(screenPos - onScreen.center(), radius * perUnit));
}

void TouchStick::Apply(Vector2 v) {
    value_ = v;
    if (knob) knob->anchoredPosition = v * radius;
    if (InputSystem* input = InputSystem::Get()) {
        input->TouchAxis(horizontalAxis, v.x);
        input->TouchAxis(verticalAxis, v.y);
    }
}
