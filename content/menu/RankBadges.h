#pragma once
// The rank badges of the main menu: one procedural picture per rank, told apart by their
// tier colour (bronze, silver, gold, then crimson) and the chevrons or star on them.
#include <memory>
#include <vector>

struct Sprite;

namespace RankBadges {
inline constexpr int kCount = 10;
// Badges for ranks 0..kCount-1, 96x96 each.
std::vector<std::shared_ptr<Sprite>> Make();
}  // namespace RankBadges
