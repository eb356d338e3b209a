#pragma once
// The match event of the player taking an item from the ground.
#include <string>

namespace LootEvents {
// Publishes `Pickup` with `item` ("weapon", "helmet", "bag", "ammo", "aidkit") and `id`.
void Taken(std::string item, int id);
}  // namespace LootEvents
