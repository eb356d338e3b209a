#include "content/menu/WardrobeIcons.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/menu/MenuPictures.h"

namespace {
constexpr int kSize = 64;
constexpr float kOutline = 2;  // pixels around the silhouette

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Whether (x, y) lies in the slot's silhouette (picture centred on 0, y up, +-32).
bool Inside(WardrobeIcon slot, float x, float y) {
    const float ax = std::abs(x);
    switch (slot) {
        case WardrobeIcon::Face:  // a head with two eyes cut out
            return InBox(x, y, -16, -20, 16, 20) && !InBox(ax, y, 5, 2, 11, 8) &&
                   !InBox(x, y, -7, -12, 7, -9);
        case WardrobeIcon::Jacket: {  // body, sleeves and a collar notch
            const bool body = InBox(x, y, -14, -22, 14, 18);
            const bool sleeve = InBox(ax, y, 14, -6, 26, 18) && y <= 18 - (ax - 14) * 0.2f;
            const bool notch = y > 10 && ax < (y - 10) * 0.8f;
            return (body || sleeve) && !notch;
        }
        case WardrobeIcon::Pants:  // waistband and two legs
            return InBox(x, y, -16, 14, 16, 22) ||
                   (InBox(ax, y, 2, -26, 16, 14) && !(ax < 2 + (14 - y) * 0.05f));
        case WardrobeIcon::Hair:  // a crop of hair with a fringe
            return InEllipse(x, y, 0, 4, 22, 18) && !(y < 4 && ax < 14 && y < -2 + ax * 0.2f) &&
                   y > -14;
        case WardrobeIcon::Hat:  // a crown over a brim
            return (InEllipse(x, y, 0, -4, 18, 20) && y > -4) || InBox(x, y, -26, -10, 26, -4);
        case WardrobeIcon::Shoes:  // a boot: shaft and foot
            return InBox(x, y, -14, -8, 2, 22) ||
                   (InBox(x, y, -14, -22, 22, -8) && !(x > 14 && y > -8 - (x - 14) * 0.6f));
    }
    return false;
}

}  // namespace

// The outline is the silhouette grown by kOutline pixels: painted from the silhouette's
// mask, not by testing the shape again around every pixel.
WardrobePictogram MakeWardrobePictogram(WardrobeIcon slot) {
    WardrobePictogram p;
    std::vector<uint8_t> mask((size_t)kSize * kSize);
    const float half = kSize / 2.f;
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px)
            mask[(size_t)py * kSize + px] =
                Inside(slot, (float)px + 0.5f - half, (float)py + 0.5f - half);
    auto at = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < kSize && py < kSize && mask[(size_t)py * kSize + px];
    };
    const int grow = (int)kOutline;
    auto near = [&](int px, int py) {
        for (int dy = -grow; dy <= grow; ++dy)
            for (int dx = -grow; dx <= grow; ++dx)
                if (at(px + dx, py + dy)) return true;
        return false;
    };
    std::shared_ptr<Texture> fill = MenuPictures::Blank("WardrobeIcon", kSize);
    std::shared_ptr<Texture> outline = MenuPictures::Blank("WardrobeIconOutline", kSize);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            if (at(px, py)) MenuPictures::Put(*fill, px, py, Color(1, 1, 1, 1));
            if (near(px, py)) MenuPictures::Put(*outline, px, py, Color(0.75f, 0.78f, 0.84f, 0.9f));
        }
    p.fill = MenuPictures::SpriteOf(fill);
    p.outline = MenuPictures::SpriteOf(outline);
    return p;
}
