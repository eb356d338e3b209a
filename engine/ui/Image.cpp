/*
 * Fits the sprite's texel size into the object's rectangle for drawing, or writes that size to the
 * rectangle itself.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

Vector2 Image::nativeSize() const {
    return sprite ? sprite->rect.size() : Vector2(0);
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Vector2 native = nativeSize();
    if (!preserveAspect || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float spriteAspect = native.x / native.y, rectAspect = r.width / r.height;
    // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1: the width stays 100, the
    // height becomes 50, and pivot y 0.5 leaves 25 of the spare 50 below.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * rt->pivot.y, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * rt->pivot.x, r.y, w, r.height};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vector2 n = nativeSize();
    if (!rt || n.x <= 0 || n.y <= 0) return;
    // With equal anchors the parent's size drops out, so sizeDelta is the whole size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = n;
}
