#include "content/match/LootPlacement.h"

#include "content/match/LootTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/loot/LootProximity.h"
#include "game/loot/PickupKey.h"
#include "game/player/InteractiveWeapon.h"

namespace {
// Items start this far above their spot and settle on the ground below.
constexpr float kDropHeight = 1.f;

// One spawn point's loot. Everything within 2 of the spawn is listed as the match starts;
// the outer ring is a few steps away. The choice of models turns with the spawn's index.
// The list keeps creation order here, so the Pickup key takes the helmet first.
void LootAround(const Vector3& spawn, int index, Transform* parent,
                const std::vector<GameObject*>& weapons) {
    auto at = [&](GameObject* item, float x, float z) {
        item->transform()->SetPosition(spawn + Vector3(x, kDropHeight, z));
    };
    BulletType firstKind = Ammo_556;
    auto weaponAt = [&](int k, float x, float z) {
        if (weapons.empty()) return;
        GameObject* t = weapons[(size_t)k % weapons.size()];
        GameObject* w = Instantiate(t, spawn + Vector3(x, kDropHeight, z), Quat::identity, parent);
        w->SetActive(true);
        if (k == index) firstKind = w->GetComponent<InteractiveWeapon>()->bulletType;
    };
    // The player starts facing +Z with the camera behind: the near items lie in front.
    at(LootTemplates::Helmet(index % LootTemplates::kHelmets, parent), -0.5f, 1.8f);
    at(LootTemplates::AidKit(parent), 0.5f, 1.8f);
    weaponAt(index, 1.f, 1.4f);
    at(LootTemplates::AmmoBox(firstKind, parent), -1.f, 1.4f);

    weaponAt(index + 3, 2.5f, 4.f);
    at(LootTemplates::Bag(index % LootTemplates::kBags, parent), -2.5f, 4.f);
    at(LootTemplates::AmmoBox((BulletType)((index + 2) % 5), parent), 4.f, -3.f);
    at(LootTemplates::AidKit(parent), -4.f, -3.f);
}
}  // namespace

void AddLootToMatch(Transform* spawnPoints, const std::vector<GameObject*>& weaponTemplates) {
    GameObject::Create("PickupKey")->AddComponent<PickupKey>();
    if (!spawnPoints) return;
    // Created before the items, so that it starts first and hands them the pickup list.
    GameObject* loot = GameObject::Create("Loot");
    loot->AddComponent<LootProximity>();
    Transform* parent = loot->transform();
    for (int i = 0; i < spawnPoints->childCount(); ++i)
        LootAround(spawnPoints->GetChild(i)->position(), i, parent, weaponTemplates);
}
