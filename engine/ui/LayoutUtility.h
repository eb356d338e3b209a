#pragma once
// Sizes that layout reads from a rectangle, canvas pixels, axis 0 horizontal, 1 vertical.
//   min:       a LayoutElement's min size, else 0;
//   preferred: a LayoutElement's preferred size, else a layout group's content size,
//              else a Text's estimate, else the current size; never below min;
//   flexible:  a LayoutElement's flexible weight, else 0.
class RectTransform;

namespace LayoutUtility {
float GetMinSize(const RectTransform* rt, int axis);
float GetPreferredSize(const RectTransform* rt, int axis);
float GetFlexibleSize(const RectTransform* rt, int axis);
// The three at once (one look at the components).
struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
};
ChildSizes GetChildSizes(const RectTransform* rt, int axis);
// True when rt takes part in its parent's layout (active, no ignoreLayout).
bool TakesPartInLayout(const RectTransform* rt);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the fitters and layout groups under (and on) rt now, as the frame step would.
void ForceRebuildLayoutImmediate(RectTransform* rt);
}  // namespace LayoutRebuilder

#include <vector>
class Behaviour;
namespace LayoutRebuilder {
// Runs the given fitters and groups: fitters innermost first, then groups outermost
// first. Other behaviours in the list are skipped.
void Rebuild(const std::vector<Behaviour*>& controllers);
}  // namespace LayoutRebuilder
