#pragma once
// Sprite: a rectangle of a texture drawn by an Image.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Rect.h"

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                  // texels of the texture (x, y from the bottom left)
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100;
    Vector4 border{0, 0, 0, 0};  // sliced images: left, bottom, right, top texels

    // A sprite over rect of texture; a null texture gives a sprite with no picture and a
    // zero rect is the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, std::string name = {});
    // rect as texture coordinates (0..1), or the unit rect without a texture.
    Rect uvRect() const;
};
