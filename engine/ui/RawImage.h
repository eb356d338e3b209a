#pragma once
// RawImage: a texture (a downloaded picture, a render target) shown through uvRect.
#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

class RawImage : public Graphic {
    ZF_COMPONENT(RawImage)
  public:
    RawImage() = default;

    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

  protected:
    RawImage(const RawImage&) = default;
};
