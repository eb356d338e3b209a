#pragma once
// A hook on every control read of the InputSystem (axes, buttons and their edges, platform
// buttons, keys): it is given the live answer and returns the one the game gets. Recording
// notes the live answers; a replay answers from the tape instead.
#include <string_view>

class InputTap {
  public:
    virtual ~InputTap() = default;
    // `control` names the read: a kind letter, ':' and the control (see InputSystem).
    // Buttons read as 0 or 1.
    virtual float Read(std::string_view control, float live) = 0;
};
