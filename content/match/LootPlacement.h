#pragma once
// Loot of a new match: weapons, helmets, bags, ammunition and aid kits laid out at fixed
// offsets around every player spawn point (no random draws), and the pickup key.
#include <vector>

class GameObject;
class Transform;

// Places the loot around the children of `spawnPoints` (nothing when null), taking weapons
// from `weaponTemplates` (inactive templates, indexed by weapon id), and adds the object
// whose "Pickup" control takes the first listed item.
void AddLootToMatch(Transform* spawnPoints, const std::vector<GameObject*>& weaponTemplates);
