#pragma once
// Button: onClick runs when it is clicked while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
    ZF_COMPONENT(Button)
  public:
    Button() = default;

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;

  protected:
    Button(const Button&) = default;
};
