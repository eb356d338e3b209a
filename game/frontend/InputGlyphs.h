#pragma once
// A line of button glyphs for the match HUD ("F PICK UP  R RELOAD  H AID KIT"): the keys of the
// current bindings, or the controller's buttons once the last input came from a pad.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"

class Text;

class InputGlyphs : public Behaviour {
    ZF_COMPONENT(InputGlyphs)
  public:
    Ref<Text> text;

    // The line for a binding table and a device; an action with no input there is left out.
    static std::string Describe(const KeyBindings& bindings, InputDevice device);

    void Update() override;
};
