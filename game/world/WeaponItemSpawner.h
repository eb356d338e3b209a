#pragma once
// WeaponItemSpawner: puts one item at every ItemPlacer marker when the match starts. The
// items hang under a new root object "WeaponList"; each is a copy of a template drawn
// uniformly from `items` through the scene's random source, markers taken in scene order,
// so one seed lays out the same loot. "WeaponList" carries a LootProximity, so that items far
// from the player sleep once they have settled, like the loot at the spawn points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"

class ItemPlacer;

class WeaponItemSpawner : public Behaviour {
    ZF_COMPONENT(WeaponItemSpawner)
  public:
    WeaponItemSpawner() = default;
    std::vector<Ref<ItemPlacer>> itemPlacer;  // every marker of the scene, found at Start
    std::vector<Template> items;              // weapons and loot; a live template may be inactive
    bool SpawnItem = true;

    // Finds the markers and, unless SpawnItem is false, spawns the items.
    void Start() override;

  private:
    void SpawnAt(const ItemPlacer& marker, Transform* list);
};
