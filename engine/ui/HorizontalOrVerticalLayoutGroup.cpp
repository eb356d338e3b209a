/*
 * Measures and places children in a line, with one implementation for rows and columns chosen by
 * vertical_. TotalSize reports the size the group needs, and SetLayout shares out the size it has;
 * both treat the axis along the line differently from the one across it. On a controlled axis
 * child sizes come from LayoutUtility, otherwise from the children's present rectangles.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace {
float Padding(const RectOffset& p, int axis) {
    return (float)(axis == 0 ? p.horizontal() : p.vertical());
}
float PaddingStart(const RectOffset& p, int axis) {
    return (float)(axis == 0 ? p.left : p.top);
}
// The vertical fraction counts from the top, to match PaddingStart, which uses the top padding.
float AlignFraction(TextAnchor a, int axis) {
    return axis == 0 ? AnchorFractionX(a) : AnchorFractionFromTop(a);
}
}  // namespace

float HorizontalOrVerticalLayoutGroup::TotalSize(int axis, bool preferred) const {
    std::vector<RectTransform*> children = LayoutChildren();
    bool along = axis == (vertical_ ? 1 : 0);
    float total = 0;
    for (RectTransform* c : children) {
        float s = c->rect().size()[axis];
        if (controls(axis)) {
            LayoutUtility::ChildSizes cs = LayoutUtility::GetChildSizes(c, axis);
            s = preferred ? cs.preferred : cs.min;
        }
        // Sizes add up along the line, while across it the largest child decides. Children of 50,
        // 30 and 20 with spacing 5 and 20 of padding in total need 130 along, but 70 across.
        total = along ? total + s : std::max(total, s);
    }
    if (along && children.size() > 1) total += spacing * (float)(children.size() - 1);
    return total + Padding(padding, axis);
}

float HorizontalOrVerticalLayoutGroup::preferredSize(int axis) const {
    return TotalSize(axis, true);
}

float HorizontalOrVerticalLayoutGroup::minSize(int axis) const {
    return TotalSize(axis, false);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Rect r = rt->rect();
    const int alongAxis = vertical_ ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        float inner = r.size()[axis] - Padding(padding, axis);
        float start = PaddingStart(padding, axis);
        float frac = AlignFraction(childAlignment, axis);
        if (axis == alongAxis) {
            std::vector<float> sizes(children.size()), flex(children.size());
            float total = spacing * (float)(children.size() - 1), flexTotal = 0;
            for (size_t i = 0; i < children.size(); ++i) {
                RectTransform* c = children[i];
                if (controls(axis)) {
                    LayoutUtility::ChildSizes cs = LayoutUtility::GetChildSizes(c, axis);
                    sizes[i] = cs.preferred;
                    // Expanding gives even a child with no flexible size a weight of 1, so it
                    // takes a share of the room.
                    flex[i] = expands(axis) ? std::max(1.f, cs.flexible) : cs.flexible;
                } else {
                    sizes[i] = c->rect().size()[axis];
                    flex[i] = 0;
                }
                total += sizes[i];
                flexTotal += flex[i];
            }
            // Room left goes to the flexible children, by weight.
            if (total < inner && flexTotal > 0) {
                // For inner 310, spacing 10, preferred sizes 100 and 50 and weights 1 and 2, the
                // total is 160 and the room 150, so the children become 150 and 150.
                float room = inner - total;
                for (size_t i = 0; i < children.size(); ++i) sizes[i] += room * flex[i] / flexTotal;
                total = inner;
            }
            // Alignment moves the line only when room is left. If the children need more than
            // inner, the offset is 0 and they run over the far edge at their preferred sizes.
            float pos = start + std::max(0.f, inner - total) * frac;
            for (size_t i = 0; i < children.size(); ++i) {
                SetChildAlongAxis(children[i], axis, pos, sizes[i]);
                pos += sizes[i] + spacing;
            }
        } else {
            for (RectTransform* c : children) {
                float size;
                if (controls(axis)) {
                    LayoutUtility::ChildSizes cs = LayoutUtility::GetChildSizes(c, axis);
                    bool fill = expands(axis) || cs.flexible > 0;
                    // The minimum wins over the available size: with inner 80, preferred 120 and
                    // min 100, the child gets 100. At a centre fraction of 0.5 its offset is then
                    // -10, so it sticks out equally on both sides.
                    size = std::max(fill ? inner : std::min(cs.preferred, inner), cs.min);
                } else {
                    size = c->rect().size()[axis];
                }
                SetChildAlongAxis(c, axis, start + (inner - size) * frac, size);
            }
        }
    }
}
