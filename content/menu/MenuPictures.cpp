/*
 * Supplies the steps that Paint in the header runs in turn: a clear RGBA texture, one write per
 * pixel, then the sprite.
 */
#include "content/menu/MenuPictures.h"

#include "content/match/Icons.h"
#include "engine/ui/Sprite.h"

namespace MenuPictures {
std::shared_ptr<Texture> Blank(const std::string& name, int size) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = t->height = size;
    t->rgba.assign((size_t)size * size * 4, 0);
    return t;
}

void Put(Texture& t, int px, int py, Color c) {
    // Four bytes per pixel, row by row: in a 96-wide texture pixel (2, 1) starts at byte 392. px
    // and py must lie inside the texture.
    uint8_t* p = &t.rgba[((size_t)py * t.width + px) * 4];
    p[0] = (uint8_t)(Mathf::Clamp01(c.r) * 255);
    p[1] = (uint8_t)(Mathf::Clamp01(c.g) * 255);
    p[2] = (uint8_t)(Mathf::Clamp01(c.b) * 255);
    p[3] = (uint8_t)(Mathf::Clamp01(c.a) * 255);
}

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> t) {
    return Icons::FromTexture(std::move(t));
}
}  // namespace MenuPictures
