#pragma once
// ScrollRect: drags and wheel turns move content inside viewport on the allowed axes,
// kept so that the content covers the viewport (content smaller than the viewport stays
// at its top left). normalizedPosition is (0, 0) at the bottom left of the content and
// (1, 1) at its top right: a vertical list starts at y = 1.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ZF_COMPONENT(ScrollRect)
  public:
    enum class MovementType { Unrestricted, Clamped };
    ScrollRect() = default;

    Ref<RectTransform> content;
    // Defaults to this object's rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 20;  // canvas pixels per wheel line
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    void SetHorizontalNormalizedPosition(float x);
    // Moves the content by a canvas-pixel offset on the allowed axes, then clamps.
    void ScrollBy(Vector2 canvasDelta);
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  protected:
    ScrollRect(const ScrollRect&) = default;

  private:
    RectTransform* ViewRect() const;
    // The content's bounds in the viewport's local space.
    Rect ContentBounds() const;
    void Clamp();

    bool dragging_ = false;
};
