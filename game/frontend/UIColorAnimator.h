#pragma once
// UIColorAnimator: makes the UI image on this object (or its first child with one) pulse
// between color1 and color2 for as long as the component stays enabled. Each cross-fade lasts
// delaySec seconds of real time, so it also runs while the game is paused; the wait after it
// is delaySec of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class Image;

class UIColorAnimator : public Behaviour {
    ZF_COMPONENT(UIColorAnimator)
  public:
    UIColorAnimator() = default;
    Ref<Image> img;  // found anew at each enable
    Color color1{1, 1, 1, 1};
    Color color2{1, 1, 1, 1};
    float delaySec = 0.5f;  // seconds per fade and per wait after it
    bool UseAlpha = false;  // the fades also animate alpha

    void OnEnable() override;
    void OnDisable() override;

  private:
    Sequence Pulse();
    void FadeTo(const Color& target, float seconds);
};
