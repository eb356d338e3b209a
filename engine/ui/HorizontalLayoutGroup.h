#pragma once
// HorizontalLayoutGroup: children in a row, first child on the left.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZF_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

  protected:
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};
