#pragma once
// Canvas: the root of a UI tree drawn over the screen. Its RectTransform covers the
// screen; canvas pixels are screen pixels / scaleFactor. Canvases draw in sortingOrder
// (higher on top, then later-enabled on top); a canvas below another canvas is drawn and
// hit as part of the topmost one.
#include "engine/core/Component.h"

class RectTransform;

class Canvas : public Behaviour {
    ZF_COMPONENT(Canvas)
  public:
    Canvas() = default;

    float scaleFactor = 1;
    int sortingOrder = 0;

    RectTransform* rectTransform() const;
    // Pixels of screen per canvas pixel now: with an enabled CanvasScaler on the object, its
    // factor for the current screen (so start-up steps before the first UI frame, and a
    // scaler set up after it was added, see the right scale), else scaleFactor; 1 when that
    // is not positive.
    float screenScale() const;
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    // The topmost canvas above this one, or this.
    Canvas* rootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Canvas(const Canvas&) = default;
};
