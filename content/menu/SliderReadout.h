#pragma once
// SliderReadout: writes a slider's value into a text whenever it changes, however it was
// set (dragged, or loaded from the profile without notifying).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Slider;
class Text;

class SliderReadout : public Behaviour {
    ZF_COMPONENT(SliderReadout)
  public:
    SliderReadout() = default;
    Ref<Slider> slider;
    Ref<Text> text;
    int decimals = 1;  // digits after the point

    void LateUpdate() override;

  private:
    float shown_ = 0;
    bool any_ = false;
};
