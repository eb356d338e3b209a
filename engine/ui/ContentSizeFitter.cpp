/*
 * Sets its rectangle to the size LayoutUtility reports for each constrained axis, once OnEnable
 * has registered it with the UISystem.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

void ContentSizeFitter::SetLayout() {
    auto* rt = RectTransform::Cast(transform());
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    // Width is set before height is asked for, so a height query that reads the rectangle meets
    // the new width.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = modes[axis] == FitMode::PreferredSize
                         ? LayoutUtility::GetPreferredSize(rt, axis)
                         : LayoutUtility::GetMinSize(rt, axis);
        rt->SetSizeWithCurrentAnchors((RectTransform::Axis)axis, size);
    }
}

void ContentSizeFitter::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->RegisterLayout(this);
}
