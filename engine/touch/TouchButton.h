#pragma once
// TouchButton: holds the virtual button `buttonName` while a pointer is pressed on it,
// beside the keys bound to it (the button is up once neither holds it).
// The button lets go at that pointer's release or cancel, and also when the control is
// disabled, deactivated or destroyed (a scene unload included): nothing stays held.
// Other pointers pressing the control while it is held are ignored.
#include <string>

#include "engine/core/Component.h"
#include "engine/touch/HeldPointer.h"
#include "engine/ui/EventHandlers.h"

class TouchButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    ZF_COMPONENT(TouchButton)
  public:
    TouchButton() = default;

    std::string buttonName = "Fire1";

    // Whether a pointer holds the button now.
    bool pressed() const { return pointer_.held(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

  protected:
    TouchButton(const TouchButton&) = default;

  private:
    void Release();

    HeldPointer pointer_;
    // The name pressed, so a rename while held still releases the right button.
    std::string pressedName_;
};
