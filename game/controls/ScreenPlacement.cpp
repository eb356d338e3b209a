/*
 * One cast decides in each function whether a transform is a UI rectangle or a plain one, so
 * callers can place both kinds alike.
 */
#include "game/controls/ScreenPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace ScreenPlacement {

Vector3 Position(const Transform& t) {
    const RectTransform* r = RectTransform::Cast(&t);
    return r ? r->pivotOnScreen() : t.position();
}

void SetPosition(Transform& t, const Vector3& p) {
    if (RectTransform* r = RectTransform::Cast(&t))
        r->SetPivotOnScreen(p);
    else
        t.SetPosition(p);
}

Vector3 ClampToCanvas(const Transform& t, const Vector3& p) {
    const RectTransform* r = RectTransform::Cast(&t);
    if (!r) return p;
    // The climb stops at the first parent that is no rectangle. In a root spanning 0 to 1280, x =
    // 2000 becomes 1280.
    const RectTransform* root = r;
    while (const RectTransform* up = RectTransform::Cast(root->parent())) root = up;
    Rect screen = root->screenRect();
    return {std::clamp(p.x, screen.xMin(), screen.xMax()),
            std::clamp(p.y, screen.yMin(), screen.yMax()), p.z};
}

}  // namespace ScreenPlacement
