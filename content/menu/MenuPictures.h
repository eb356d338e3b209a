#pragma once
// Small procedural pictures for the menu (rank badges, wardrobe pictograms), painted pixel
// by pixel from a function of the pixel's position.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct Sprite;

namespace MenuPictures {
// The colour at (x, y): pixel centres with the picture's centre at 0 and y up.
using Shader = std::function<Color(float x, float y)>;
// A size x size sprite painted by shader.
std::shared_ptr<Sprite> Paint(const std::string& name, int size, const Shader& shader);
}  // namespace MenuPictures
