#pragma once
// A row or a column of children with spacing between them. On the layout axis each
// child gets its preferred size when the group controls that size (plus an equal share
// of the room left with force-expand), else keeps its size; the block is aligned by
// childAlignment. Across, a controlled child takes the inner size with force-expand or
// its preferred size (at most the inner size), and is aligned by childAlignment.
#include "engine/ui/LayoutGroup.h"

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = true, childControlHeight = true;
    bool reverseArrangement = false;

    float preferredSize(int axis) const override;
    float minSize(int axis) const override;
    void SetLayout() override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

  private:
    float TotalSize(int axis, bool preferred) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    bool vertical_;
};
