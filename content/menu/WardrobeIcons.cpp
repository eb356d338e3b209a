#include "content/menu/WardrobeIcons.h"

#include <cmath>

#include "content/menu/MenuPictures.h"

namespace {
constexpr int kSize = 64;
constexpr float kOutline = 2.5f;  // pixels around the silhouette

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

bool NearInside(WardrobeIcon slot, float x, float y) {
    for (float dx : {-kOutline, 0.f, kOutline})
        for (float dy : {-kOutline, 0.f, kOutline})
            if (Inside(slot, x + dx, y + dy)) return true;
    return false;
}
}  // namespace

WardrobePictogram MakeWardrobePictogram(WardrobeIcon slot) {
    WardrobePictogram p;
    p.fill = MenuPictures::Paint("WardrobeIcon", kSize, [slot](float x, float y) {
        return Inside(slot, x, y) ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
    });
    p.outline = MenuPictures::Paint("WardrobeIconOutline", kSize, [slot](float x, float y) {
        return NearInside(slot, x, y) ? Color(0.75f, 0.78f, 0.84f, 0.9f) : Color(1, 1, 1, 0);
    });
    return p;
}
