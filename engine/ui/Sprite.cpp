/*
 * Builds sprites over a texture area and converts that area to texture coordinates.
 */
#include "engine/ui/Sprite.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       std::string name) {
    auto s = std::make_shared<Sprite>();
    if (texture && rect.width <= 0 && rect.height <= 0)
        rect = {0, 0, (float)texture->width, (float)texture->height};
    // Must run before the texture pointer is moved from below.
    if (name.empty() && texture) name = texture->name;
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    return s;
}

Rect Sprite::uvRect() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    float w = (float)texture->width, h = (float)texture->height;
    // In a 256-texel-wide texture, x = 64 and width = 32 become 0.25 and 0.125.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}
