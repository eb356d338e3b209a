/*
 * Turns a screen size into one factor and writes it to the Canvas on the same object.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.f;
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    // With match 0.5, twice the reference width (w = 1) and half its height (h = -1) cancel out to
    // factor 1.
    return std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
}

void CanvasScaler::Apply(Vector2 screen) {
    if (Canvas* c = GetComponent<Canvas>()) c->scaleFactor = ScaleFor(screen);
}
