#pragma once
// CanvasScaler: sets the canvas's scaleFactor from the screen size each UI frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CanvasScaler : public Behaviour {
    ZF_COMPONENT(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    CanvasScaler() = default;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: the factor used as it is.
    float scaleFactor = 1;
    // ScaleWithScreenSize: the canvas size the layout was made for, and how much the
    // width (0) or the height (1) decides the factor (log-space blend).
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    // The factor for a screen of the given size in pixels.
    float ScaleFor(Vector2 screen) const;
    // Writes the factor into the Canvas on the same object.
    void Apply(Vector2 screen);

  protected:
    CanvasScaler(const CanvasScaler&) = default;
};
