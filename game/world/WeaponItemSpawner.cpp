#include "game/world/WeaponItemSpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/loot/LootProximity.h"
#include "game/match/ItemPlacer.h"

void WeaponItemSpawner::Start() {
    itemPlacer.clear();
    for (ItemPlacer* m : FindObjectsOfType<ItemPlacer>()) itemPlacer.push_back(m);
    if (!SpawnItem) return;
    GameObject* list = GameObject::Create("WeaponList");
    if (items.empty()) {
        Debug::LogWarning("WeaponItemSpawner: no item templates; the " +
                          std::to_string(itemPlacer.size()) + " markers stay empty");
        return;
    }
    // Added before the items, so that it starts first and hands them the pickup list; far
    // items then sleep until the player comes near, like the loot at the spawn points.
    list->AddComponent<LootProximity>();
    for (const Ref<ItemPlacer>& m : itemPlacer)
        if (m) SpawnAt(*m, list->transform());
}

void WeaponItemSpawner::SpawnAt(const ItemPlacer& marker, Transform* list) {
    // Drawn for every marker, also one whose template is missing, so that the other markers
    // keep their items whatever the list holds.
    const Template& t = items[(size_t)Random::Range(0, (int)items.size())];
    if (!t) return;
    GameObject* item = Instantiate(t, marker.transform()->position(), Quat::identity, list);
    // Templates are kept inactive in the scene; what lies on the map is live.
    if (item) item->SetActive(true);
}
