/*
 * Collects the children a group places and writes their position and size one axis at a time;
 * enabling a group registers it with the UISystem.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

void LayoutGroup::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->RegisterLayout(this);
}

RectTransform* LayoutGroup::rectTransform() const {
    return RectTransform::Cast(transform());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        RectTransform* rt = RectTransform::Cast(t);
        if (LayoutUtility::TakesPartInLayout(rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // The y anchor is the parent's top edge and y points up, so distances down turn negative: pos
    // 10, size 40 and pivot y 0.5 give -10 - 20 = -30.
    float anchor = axis == 0 ? 0.f : 1.f;
    child->anchorMin[axis] = anchor;
    child->anchorMax[axis] = anchor;
    child->sizeDelta[axis] = size;
    child->anchoredPosition[axis] =
        axis == 0 ? pos + size * child->pivot.x : -pos - size * (1.f - child->pivot.y);
}
