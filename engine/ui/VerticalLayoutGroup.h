#pragma once
// VerticalLayoutGroup: children in a column, first child on top.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZF_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

  protected:
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};
