#pragma once
// RectMask2D: clips what is drawn below it to its rectangle (a scroll view's viewport);
// pointers outside it do not reach the graphics it clips. The clip is the screen bounds
// of the rectangle, intersected with the masks above.
#include "engine/core/Component.h"

class RectMask2D : public Behaviour {
    ZF_COMPONENT(RectMask2D)
  public:
    RectMask2D() = default;

  protected:
    RectMask2D(const RectMask2D&) = default;
};
