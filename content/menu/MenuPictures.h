#pragma once
// Small procedural pictures for the menu (rank badges, wardrobe pictograms), painted pixel
// by pixel from a function of the pixel's position.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

struct Sprite;

namespace MenuPictures {
// An empty (transparent) size x size texture.
std::shared_ptr<Texture> Blank(const std::string& name, int size);
// Writes c at pixel (px, py) of t (row 0 at the bottom).
void Put(Texture& t, int px, int py, Color c);
// The sprite showing all of t.
std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> t);

// A size x size sprite whose pixel colours are shader(x, y): pixel centres with the
// picture's centre at 0 and y up.
template <class Shader>
std::shared_ptr<Sprite> Paint(const std::string& name, int size, const Shader& shader) {
    std::shared_ptr<Texture> t = Blank(name, size);
    const float half = (float)size / 2.f;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px)
            Put(*t, px, py, shader((float)px + 0.5f - half, (float)py + 0.5f - half));
    return SpriteOf(std::move(t));
}
}  // namespace MenuPictures
