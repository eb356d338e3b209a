#include "game/controls/ScreenPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace ScreenPlacement {

namespace {
Vector3 PivotOnScreen(const RectTransform::Frame& f) {
    Vector3 canvas(f.toCanvas[3]);
    return {canvas.x * f.scale, canvas.y * f.scale, canvas.z};
}
}  // namespace

Vector3 Position(const Transform& t) {
    const RectTransform* r = RectTransform::Cast(&t);
    return r ? PivotOnScreen(r->frame()) : t.position();
}

void SetPosition(Transform& t, const Vector3& p) {
    RectTransform* r = RectTransform::Cast(&t);
    if (!r) {
        t.SetPosition(p);
        return;
    }
    RectTransform::Frame f = r->frame();
    Vector3 now = PivotOnScreen(f);
    Vector4 move((p.x - now.x) / f.scale, (p.y - now.y) / f.scale, p.z - now.z, 0);
    // The anchored position moves in the parent's space; a root has none of its own.
    if (const RectTransform* parent = RectTransform::Cast(r->parent())) {
        Matrix4x4 toCanvas = parent->frame().toCanvas;
        if (std::fabs(glm::determinant(toCanvas)) < 1e-12f) return;
        move = glm::inverse(toCanvas) * move;
    }
    r->anchoredPosition += Vector2(move.x, move.y);
    Vector3 local = r->localPosition();
    r->SetLocalPosition({local.x, local.y, local.z + move.z});
}

Vector3 ClampToCanvas(const Transform& t, const Vector3& p) {
    const RectTransform* r = RectTransform::Cast(&t);
    if (!r) return p;
    const RectTransform* root = r;
    while (const RectTransform* up = RectTransform::Cast(root->parent())) root = up;
    Rect screen = root->screenRect();
    return {std::clamp(p.x, screen.xMin(), screen.xMax()),
            std::clamp(p.y, screen.yMin(), screen.yMax()), p.z};
}

}  // namespace ScreenPlacement
