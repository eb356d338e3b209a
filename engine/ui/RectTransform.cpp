/*
 * Works out where a rectangle lies by walking up its parents to the root and then applying
 * anchors, size and local transform on the way down. No result is cached, so a changed field shows
 * in the next query, and each query costs a walk. frame() gives the full answer, from which
 * corners, bounds and hit tests derive, while rect() follows the same chain for sizes alone. Code
 * that visits a whole tree can carry frames down with RootFrame and ChildFrame instead.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace {
// Deep UI trees are a dozen levels; the chain lives on the stack up to this depth.
constexpr int kInlineDepth = 32;

Rect LocalRect(Vector2 size, Vector2 pivot) {
    // The pivot is the origin: size 100x40 with pivot (0.5, 0) puts the corner at (-50, 0).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}
}  // namespace

const RectTransform* RectTransform::Cast(const Transform* t) {
    return ComponentCast<RectTransform>(t);
}

RectTransform* RectTransform::Cast(Transform* t) {
    return const_cast<RectTransform*>(Cast(static_cast<const Transform*>(t)));
}

RectTransform::Frame RectTransform::RootFrame(const RectTransform& root) {
    const Canvas* canvas = nullptr;
    for (auto& c : root.gameObject()->components())
        if ((canvas = ComponentCast<Canvas>(c.get()))) break;
    Frame f;
    f.scale = canvas ? canvas->screenScale() : 1.f;
    Vector2 screen = UISystem::ScreenSizeOf(Runtime::hasCurrent() ? &Runtime::current() : nullptr);
    // Screen pixels become canvas pixels: a width of 1920 at scale 2 gives 960.
    Vector2 size = screen / f.scale;
    f.rect = LocalRect(size, root.pivot);
    // Moves the pivot to pivot * size, which brings the rectangle's bottom left corner to the
    // canvas origin.
    f.toCanvas = glm::translate(Matrix4x4(1), Vector3(root.pivot * size, 0));
    return f;
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const RectTransform& r) {
    const Rect& parentRect = parent.rect;
    Vector2 span = r.anchorMax - r.anchorMin;
    // The anchors take a share of the parent and sizeDelta adds to it: parent width 200, anchors
    // 0.25 to 0.75 and sizeDelta 20 give 100 + 20 = 120.
    Vector2 childSize = parentRect.size() * span + r.sizeDelta;
    Vector2 anchorRef = parentRect.min() + parentRect.size() * (r.anchorMin + span * r.pivot);
    Vector2 pos = anchorRef + r.anchoredPosition + Vector2(r.localPosition());
    Frame f;
    f.scale = parent.scale;
    f.rect = LocalRect(childSize, r.pivot);
    Quaternion q = r.localRotation();
    Vector3 s = r.localScale();
    // Without rotation or scale only the translation column differs from the parent's matrix, so
    // one vector product replaces the matrix products and gives the same result.
    if (q == Quat::identity && s == Vec3::one) {
        f.toCanvas = parent.toCanvas;
        f.toCanvas[3] = parent.toCanvas * Vector4(pos, r.localPosition().z, 1);
    } else {
        Matrix4x4 local =
            glm::translate(Matrix4x4(1), Vector3(pos, r.localPosition().z)) * glm::mat4_cast(q);
        // Scale applies first, then rotation, then the move, so both act about the pivot.
        f.toCanvas = parent.toCanvas * glm::scale(local, s);
    }
    return f;
}

RectTransform::Frame RectTransform::frame() const {
    const RectTransform* inlineChain[kInlineDepth];
    std::vector<const RectTransform*> longChain;
    int n = 0;
    // A parent that is not a RectTransform ends the chain, and the last rectangle reached is
    // treated as the root.
    for (const RectTransform* r = this; r; r = Cast(r->parent())) {
        if (n < kInlineDepth)
            inlineChain[n] = r;
        else {
            // The 33rd link copies the first 32 into the vector, which then holds the entire
            // chain; shorter chains allocate nothing.
            if (longChain.empty()) longChain.assign(inlineChain, inlineChain + kInlineDepth);
            longChain.push_back(r);
        }
        ++n;
    }
    auto at = [&](int i) { return n <= kInlineDepth ? inlineChain[i] : longChain[i]; };
    // Index 0 is this rectangle and n - 1 the root; n is at least 1, so the root lookup is valid
    // even without parents.
    Frame f = RootFrame(*at(n - 1));
    for (int i = n - 2; i >= 0; --i) f = ChildFrame(f, *at(i));
    return f;
}

bool RectTransform::FrameContainsScreenPoint(const Frame& f, Vector2 screen) {
    // A matrix with zero scale has no inverse, so such a rectangle contains no point.
    if (std::fabs(glm::determinant(f.toCanvas)) < 1e-12f) return false;
    Vector4 p = glm::inverse(f.toCanvas) * Vector4(screen / f.scale, 0, 1);
    return f.rect.Contains({p.x, p.y});
}

Rect RectTransform::rect() const {
    // Sizes only: the same walk as frame() without the matrices.
    const RectTransform* inlineChain[kInlineDepth];
    int n = 0;
    const RectTransform* r = this;
    for (; r && n < kInlineDepth; r = Cast(r->parent())) inlineChain[n++] = r;
    // A non-null r means the array filled up before the root was reached.
    if (r) return frame().rect;  // deeper than the inline chain
    Vector2 size = RootFrame(*inlineChain[n - 1]).rect.size();
    for (int i = n - 2; i >= 0; --i) {
        const RectTransform* c = inlineChain[i];
        size = size * (c->anchorMax - c->anchorMin) + c->sizeDelta;
    }
    return LocalRect(size, pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and keeps the upper-right one: with pivot 0.5, size 100 and
    // position 0, going from -50 to -30 gives size 80 and position 10, and the other corner stays
    // at 50.
    Vector2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case: the size grows by the offset and the pivot's share of it moves the
    // position, so the lower-left corner stays.
    Vector2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = (int)axis;
    const RectTransform* p = Cast(parent());
    float parentSize = p ? p->rect().size()[a] : 0.f;
    // Takes off what the anchors already supply: size 150 in a parent of 200 with anchors 0 to 1
    // needs sizeDelta -50.
    sizeDelta[a] = size - parentSize * (anchorMax[a] - anchorMin[a]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.f : 0.f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // A positive inset points inward from either edge, hence the negative sign at the top and
    // right, where the part of the size beyond the pivot counts.
    anchoredPosition[axis] =
        fromEnd ? -inset - size * (1.f - pivot[axis]) : inset + size * pivot[axis];
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetCanvasCorners(Vector3 c[4]) const {
    Frame f = frame();
    const Rect& r = f.rect;
    Vector3 local[4] = {{r.xMin(), r.yMin(), 0},
                        {r.xMin(), r.yMax(), 0},
                        {r.xMax(), r.yMax(), 0},
                        {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) c[i] = Vector3(f.toCanvas * Vector4(local[i], 1));
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    GetCanvasCorners(c);
    float s = scaleFactor();
    // Only x and y are scaled to screen pixels; z stays in canvas units.
    for (int i = 0; i < 4; ++i) c[i] = Vector3(c[i].x * s, c[i].y * s, c[i].z);
}

namespace {
Rect Bounds(const Vector3 c[4]) {
    // Starts from a real corner and compares the rest, because after a rotation the first corner
    // need not be the lowest.
    Vector2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return Rect::MinMax(lo, hi);
}
}  // namespace

Rect RectTransform::canvasRect() const {
    Vector3 c[4];
    GetCanvasCorners(c);
    return Bounds(c);
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    return Bounds(c);
}

Rect RectTransform::screenRectTopDown() const {
    Rect r = screenRect();
    float screenHeight =
        UISystem::ScreenSizeOf(Runtime::hasCurrent() ? &Runtime::current() : nullptr).y;
    // The top edge becomes the new y: on a screen 1080 high, y 100 and height 50 give 1080 - 150 =
    // 930.
    return {r.x, screenHeight - r.yMax(), r.width, r.height};
}

namespace {
Vector3 PivotOnScreen(const RectTransform::Frame& f) {
    // The translation column is where the local origin, the pivot, lands on the canvas.
    Vector3 canvas(f.toCanvas[3]);
    return {canvas.x * f.scale, canvas.y * f.scale, canvas.z};
}
}  // namespace

Vector3 RectTransform::pivotOnScreen() const {
    return PivotOnScreen(frame());
}

void RectTransform::SetPivotOnScreen(const Vector3& p) {
    Frame f = frame();
    Vector3 now = PivotOnScreen(f);
    // The last component is 0 because this is a movement, not a point: the inverse below then
    // applies the parent's rotation and scale but not its translation.
    Vector4 move((p.x - now.x) / f.scale, (p.y - now.y) / f.scale, p.z - now.z, 0);
    // The anchored position moves in the parent's space; a root has none of its own.
    if (const RectTransform* up = Cast(parent())) {
        Matrix4x4 toCanvas = up->frame().toCanvas;
        // Returns before any field is written.
        if (std::fabs(glm::determinant(toCanvas)) < 1e-12f) return;
        move = glm::inverse(toCanvas) * move;
    }
    anchoredPosition += Vector2(move.x, move.y);
    Vector3 local = localPosition();
    SetLocalPosition({local.x, local.y, local.z + move.z});
}

Matrix4x4 RectTransform::localToCanvasMatrix() const {
    return frame().toCanvas;
}

bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    Frame f = frame();
    if (std::fabs(glm::determinant(f.toCanvas)) < 1e-12f) return false;
    // The point is taken at canvas z 0, and the z of the result is dropped.
    Vector4 p = glm::inverse(f.toCanvas) * Vector4(screen / f.scale, 0, 1);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return FrameContainsScreenPoint(frame(), screen);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Continues past the first canvas, so the last one found is the topmost.
    for (const Transform* t = this; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

float RectTransform::scaleFactor() const {
    // Climbs through RectTransform parents only, ending at the same root as frame(), so both use
    // the same canvas scale.
    const RectTransform* root = this;
    while (const RectTransform* p = Cast(root->parent())) root = p;
    const Canvas* c = root->GetComponent<Canvas>();
    return c ? c->screenScale() : 1.f;
}
