#pragma once
// TouchDragControl: the base of the touch controls that follow one pointer from its press
// to its release (the stick, the look pad). The first pointer pressed on it holds it;
// moves start at once (no drag threshold); the hold ends at that pointer's release or
// cancel and when the control is disabled, deactivated or destroyed.
#include "engine/core/Component.h"
#include "engine/touch/HeldPointer.h"
#include "engine/ui/EventHandlers.h"

class TouchDragControl : public Behaviour,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IInitializePotentialDragHandler,
                         public IDragHandler {
  public:
    // Whether a pointer holds the control now.
    bool pressed() const { return pointer_.held(); }

    void OnPointerDown(PointerEventData& data) final;
    void OnPointerUp(PointerEventData& data) final;
    void OnInitializePotentialDrag(PointerEventData& data) final;
    void OnDrag(PointerEventData& data) final;
    void OnDisable() final;

  protected:
    TouchDragControl() = default;
    TouchDragControl(const TouchDragControl&) = default;

    // The holding pointer pressed, moved (data.delta is the movement since its last
    // move), and let go.
    virtual void OnHoldStart(PointerEventData&) {}
    virtual void OnHoldMove(PointerEventData&) {}
    virtual void OnHoldEnd() {}

  private:
    void LetGo();

    HeldPointer pointer_;
};
