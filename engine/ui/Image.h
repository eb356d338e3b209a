#pragma once
// Image: a sprite (or a plain colour without one) filling its rectangle.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class Image : public Graphic {
    ZF_COMPONENT(Image)
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    Image() = default;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Filled images: the shown part, 0..1 (values outside are clamped when drawn).
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple and filled images keep the sprite's aspect inside the rectangle.
    bool preserveAspect = false;

    // The part of the rectangle (local space) the sprite covers, aspect kept if asked.
    Rect drawRect() const;
    // The sprite's size in texels, or zero without a sprite.
    Vector2 nativeSize() const;
    // Sizes the rectangle to the sprite's texels.
    void SetNativeSize();

  protected:
    Image(const Image&) = default;
};
