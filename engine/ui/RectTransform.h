#pragma once
// RectTransform: the Transform of UI objects, a rectangle placed by anchors in its
// parent's rectangle.
//
// Spaces, all y up:
//   local   the rectangle around the pivot, canvas pixels (rect());
//   canvas  the root canvas's rectangle, origin at its bottom left, canvas pixels;
//   screen  canvas * the canvas scaleFactor, origin at the screen's bottom left, pixels
//           ("world" for UI objects: GetWorldCorners, pointer positions).
// The pivot sits at anchoredPosition from the anchor reference point (the anchors'
// point under the pivot); the Transform's local rotation, scale and z apply about the
// pivot. The Transform's local x and y add to anchoredPosition (0 unless game code moves
// the object by its local position, as the minimap and its dots do); layout groups and
// content set anchoredPosition.
// The root of a UI tree (the topmost RectTransform, normally the Canvas) covers the
// screen, whatever its own anchors and size.
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

class Canvas;

class RectTransform : public Transform {
    ZF_COMPONENT(RectTransform)
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rectangle in local space (x, y is its corner relative to the pivot).
    Rect rect() const;
    // Lower-left and upper-right corners relative to the anchors (stretching layouts).
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge at inset from it, with the given size (layout code).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors stretched over the whole parent, no offsets.
    void StretchToParent();

    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetCanvasCorners(Vector3 corners[4]) const;
    // In screen pixels (the UI's world space).
    void GetWorldCorners(Vector3 corners[4]) const;
    // Axis-aligned bounds of the corners, rotation and scale included.
    Rect canvasRect() const;
    Rect screenRect() const;
    // The same, top-left origin with y down, for renderers drawing from the top.
    Rect screenRectTopDown() const;
    // The pivot in screen pixels (x, y up from the bottom left; z in canvas units).
    Vector3 pivotOnScreen() const;
    // Moves the rectangle (through its anchored position and local z) so that its pivot sits
    // at p in screen pixels; a degenerate parent leaves it where it is.
    void SetPivotOnScreen(const Vector3& p);

    // Local space to canvas space (the pivot is the local origin).
    Matrix4x4 localToCanvasMatrix() const;
    // Screen point to local point; false when the rectangle is degenerate (zero scale).
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;
    // Whether the screen point falls inside the (possibly rotated or scaled) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // The canvas this rectangle is drawn by (the topmost one above it), or null.
    Canvas* rootCanvas() const;
    // Pixels of screen per canvas pixel: the root canvas's scaleFactor, or 1.
    float scaleFactor() const;

    // Where a rectangle is: its local rect, local-to-canvas matrix and canvas scale.
    struct Frame {
        Rect rect;
        Matrix4x4 toCanvas{1};
        float scale = 1;
    };
    Frame frame() const;
    // The frame of child from its parent's frame (tree walks compute frames top-down).
    static Frame ChildFrame(const Frame& parent, const RectTransform& child);
    // The frame of a UI root (it covers the screen).
    static Frame RootFrame(const RectTransform& root);
    // Whether the screen point falls inside the frame's rectangle.
    static bool FrameContainsScreenPoint(const Frame& f, Vector2 screen);
    // t as a RectTransform, or null (cheap for the common exact type).
    static const RectTransform* Cast(const Transform* t);
    static RectTransform* Cast(Transform* t);

  protected:
    RectTransform(const RectTransform&) = default;
};
