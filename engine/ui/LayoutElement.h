#pragma once
// LayoutElement: overrides the sizes a layout group reads from a child (canvas pixels;
// negative: not set), or takes the child out of the layout.
#include "engine/core/Component.h"

class LayoutElement : public Behaviour {
    ZF_COMPONENT(LayoutElement)
  public:
    LayoutElement() = default;

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

  protected:
    LayoutElement(const LayoutElement&) = default;
};
