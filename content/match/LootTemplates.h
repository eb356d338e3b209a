#pragma once
// Loot item templates: recipe functions that build a live item on the ground's way down
// (it settles by itself). Ids follow the outfit lists: helmets 0..2 of the helmet and hat
// list, bags 0..2 (the bag level).
#include "game/player/WeaponTypes.h"

class GameObject;
class Transform;

namespace LootTemplates {
inline constexpr int kHelmets = 3, kBags = 3;
// Protection of helmet `id` (0..2), worn down by hits.
int HelmetProtection(int id);
// Bullets in an ammunition box of `kind`.
int BoxSize(BulletType kind);

GameObject* Helmet(int id, Transform* parent = nullptr);
GameObject* Bag(int level, Transform* parent = nullptr);
GameObject* AmmoBox(BulletType kind, Transform* parent = nullptr);
GameObject* AidKit(Transform* parent = nullptr);
}  // namespace LootTemplates
