#pragma once
// TouchLookPad: the pointer holding it adds its movement to the virtual axes `xAxis` and
// `yAxis` for one frame, as mouse movement does (screen pixels times `sensitivity`; up
// reads positive). Other pointers sliding over it move nothing.
#include <string>

#include "engine/touch/TouchDragControl.h"

class TouchLookPad : public TouchDragControl {
    ZF_COMPONENT(TouchLookPad)
  public:
    TouchLookPad() = default;

    std::string xAxis = "Mouse X";
    std::string yAxis = "Mouse Y";
    // Axis units per screen pixel (the mouse's binding scale).
    float sensitivity = 0.1f;

  protected:
    TouchLookPad(const TouchLookPad&) = default;
    void OnHoldMove(PointerEventData& data) override;
};
