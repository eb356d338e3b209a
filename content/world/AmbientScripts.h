#pragma once
// The match scene's ambient scripts: the spawner that lays an item at every ItemPlacer
// marker, the volume follower of the tagged sound sources, the scrolling lakes, a flag and
// a sign that play flip-books, and a few turning props. Looks only: nothing here adds a
// collider, so bots, shots and the navigation mesh see the map as before.
//
//   WeaponItemSpawner   WeaponItemSpawner over the weapon templates and the loot recipes
//   SoundManager        SoundManager; the zone wall's warning is tagged "Sound"
//   Map/Water/Lake (1), Lake (2), Pond    a quad each, with WaterMove
//   AmbientProps/Flag, Sign, Windmill, WeaponDisplay (n)
#include <vector>

class GameObject;
class Transform;

namespace AmbientScripts {
// Builds the objects above in the active scene. `map` is the "Map" object of the match map
// (its water is split per lake); `weaponTemplates` are the match's inactive weapon templates.
void AddToMatch(GameObject* map, const std::vector<GameObject*>& weaponTemplates);
// The spawner's templates: every weapon, then helmets, bags, ammunition boxes and aid kits.
GameObject* AddSpawner(const std::vector<GameObject*>& weaponTemplates);
}  // namespace AmbientScripts
