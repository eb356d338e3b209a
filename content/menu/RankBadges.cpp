#include "content/menu/RankBadges.h"

#include <cmath>
#include <string>

#include "content/menu/MenuPictures.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace {
constexpr int kSize = 96;

struct Tier {
    Color face, rim;
};
const Tier kTiers[] = {
    {{0.72f, 0.45f, 0.22f, 1}, {0.42f, 0.24f, 0.1f, 1}},  // bronze
    {{0.75f, 0.78f, 0.82f, 1}, {0.4f, 0.43f, 0.48f, 1}},  // silver
    {{0.98f, 0.78f, 0.2f, 1}, {0.6f, 0.42f, 0.05f, 1}},   // gold
    {{0.82f, 0.16f, 0.22f, 1}, {0.42f, 0.05f, 0.1f, 1}},  // crimson
};

// A shield: a rectangle above a point, in badge coordinates centred on 0 (y up).
bool InShield(float x, float y, float half) {
    if (std::abs(x) > half) return false;
    if (y > half) return false;
    if (y >= -half * 0.2f) return true;
    // The lower part narrows to a point at y = -half * 1.15.
    const float depth = (-half * 0.2f - y) / (half * 0.95f);
    return depth <= 1 && std::abs(x) <= half * (1 - depth);
}

// A chevron (an upward V) centred at cy, between y cy-6 and cy+6 at the middle.
bool InChevron(float x, float y, float cy) {
    const float arm = cy + 8 - std::abs(x) * 0.55f;
    return std::abs(x) < 26 && y <= arm && y >= arm - 9;
}

bool InStar(float x, float y, float r) {
    const float a = std::atan2(y, x) + Mathf::PI / 2;
    const float d = std::hypot(x, y);
    const float k = std::cos(std::fmod(a + 10 * Mathf::PI, 2 * Mathf::PI / 5) - Mathf::PI / 5);
    return d < r * (0.45f + 0.55f * k * k * k * k);
}

std::shared_ptr<Sprite> Badge(int rank) {
    const Tier& tier = kTiers[std::min(rank / 3, 3)];
    const int chevrons = rank % 3 + 1;
    const bool star = rank >= 9;
    const Color mark{1, 1, 1, 0.95f};
    return MenuPictures::Paint("RankBadge_" + std::to_string(rank + 1), kSize,
                               [&](float x, float y) {
                                   y += 6;  // the shield's point reaches lower than its top
                                   if (!InShield(x, y, 40)) return Color(0, 0, 0, 0);
                                   Color c = InShield(x, y, 34) ? tier.face : tier.rim;
                                   // A little light from the top left.
                                   const float shade = 1.f + 0.12f * (y - x) / 40.f;
                                   c = Color(c.r * shade, c.g * shade, c.b * shade, 1);
                                   if (star) return InStar(x, y - 2, 24) ? mark : c;
                                   for (int k = 0; k < chevrons; ++k)
                                       if (InChevron(x, y, 14.f - 15.f * (float)k)) return mark;
                                   return c;
                               });
}
}  // namespace

namespace RankBadges {
std::vector<std::shared_ptr<Sprite>> Make() {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int r = 0; r < kCount; ++r) out.push_back(Badge(r));
    return out;
}
}  // namespace RankBadges
