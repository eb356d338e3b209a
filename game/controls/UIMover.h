#pragma once
// UIMover: lets the player drag one control copy of the layout editor. A press selects the
// copy in its MyControlLayout; a drag moves its anchored position by the pointer's movement
// in canvas pixels, so the copy stays under the finger at any canvas scaling.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class Canvas;
class Image;
class MyControlLayout;
class RectTransform;

class UIMover : public Behaviour,
                public IPointerDownHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
    ZF_COMPONENT(UIMover)
  public:
    UIMover() = default;
    Ref<Canvas> canvas;              // converts pointer pixels; null: the copy's own canvas
    Ref<RectTransform> rect;         // its own, bound at start
    Ref<Image> img;                  // its own, bound at start
    Vector2 StoreRect{0, 0};         // anchored position when the last drag began
    Ref<MyControlLayout> myControl;  // the owner, set by the owner's start-up

    // Sets the owner.
    void Set(MyControlLayout* cc);

    void Start() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

  protected:
    UIMover(const UIMover&) = default;

  private:
    RectTransform* OwnRect();
    // Screen pixels per canvas pixel; 1 when the canvas gives no usable factor.
    float PointerScale();
};
