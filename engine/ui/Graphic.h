#pragma once
// Graphic: something a canvas draws (text, image, raw image), with a colour, a flag
// saying whether pointers hit it, and a renderer colour that cross-fades.
//
// What is drawn is color x canvasRenderColor(), with alpha also multiplied by the canvas
// groups above (drawColor()). Cross-fades change canvasRenderColor, which starts white;
// they are stepped by the UISystem's frame step (game time, or real time with
// ignoreTimeScale). Without a UISystem they complete at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Graphic() = default;

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Fades the renderer colour to target over duration seconds; with useAlpha false the
    // alpha stays, with useRGB false the rgb stays. 0 s (or less) sets it at once. A new
    // fade replaces the running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    // Fades only the renderer alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The renderer colour shown now, fade included.
    Color canvasRenderColor() const { return renderColor_; }
    // Sets the renderer colour at once and stops a running fade.
    void SetCanvasRenderColor(Color c);
    bool isTweening() const { return tweening_; }
    // color x canvasRenderColor, alpha also times the canvas groups' alpha.
    Color drawColor() const;
    // canvasRenderColor with the canvas groups' alpha folded in: the tint a renderer
    // multiplies text runs (which already carry color) by.
    Color drawTint() const;

    RectTransform* rectTransform() const;
    // The root canvas that draws this graphic, or null.
    Canvas* canvas() const;

    // Advances a running fade (the UISystem calls this once per frame).
    void StepTween(float deltaTime, float unscaledDeltaTime);

  protected:
    // A copy shows the original's current colour; a running fade is not copied.
    Graphic(const Graphic& o)
        : Behaviour(o),
          color(o.color),
          raycastTarget(o.raycastTarget),
          renderColor_(o.renderColor_) {}

  private:
    Color renderColor_{1, 1, 1, 1};
    Color from_, to_;
    float duration_ = 0, elapsed_ = 0;
    bool tweening_ = false, ignoreTimeScale_ = false, useAlpha_ = true, useRGB_ = true;
};
