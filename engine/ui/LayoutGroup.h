#pragma once
// LayoutGroup: places the active children of its object (in child order) inside its
// rectangle less padding. Children placed by a group are anchored at the top left.
// The UISystem runs groups each frame, outer groups first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEnums.h"

class RectTransform;

class LayoutGroup : public Behaviour {
  public:
    LayoutGroup() = default;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the children need on an axis, padding included (canvas pixels).
    virtual float preferredSize(int axis) const = 0;
    virtual float minSize(int axis) const = 0;
    // Places the children now.
    virtual void SetLayout() = 0;

    void OnEnable() override;

  protected:
    LayoutGroup(const LayoutGroup&) = default;
    // The children that take part: active, with a RectTransform, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* rectTransform() const;
    // Puts child at pos (from the parent's top left, y down) with size on one axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
};
