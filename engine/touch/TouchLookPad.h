#pragma once
// TouchLookPad: a pointer dragged over it adds its movement to the virtual axes `xAxis`
// and `yAxis` for one frame, as mouse movement does (screen pixels times `sensitivity`;
// up reads positive). Only the pointer that pressed it moves the view.
#include <string>

#include "engine/core/Component.h"
#include "engine/touch/HeldPointer.h"
#include "engine/ui/EventHandlers.h"

class TouchLookPad : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
    ZF_COMPONENT(TouchLookPad)
  public:
    TouchLookPad() = default;

    std::string xAxis = "Mouse X";
    std::string yAxis = "Mouse Y";
    // Axis units per screen pixel (the mouse's binding scale).
    float sensitivity = 0.1f;

    bool pressed() const { return pointer_.held(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnDisable() override;

  protected:
    TouchLookPad(const TouchLookPad&) = default;

  private:
    HeldPointer pointer_;
};
