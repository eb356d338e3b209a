/*
 * Supplies the ammo-specific parts of the pickup: where the list content is, and what the player
 * receives. The event's id is the bullet type, not the amount.
 */
#include "game/loot/PickableAmmo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/loot/LootEvents.h"
#include "game/player/PlayerHealthManager.h"

Transform* PickableAmmo::FindItemView(GameObject* listRoot) const {
    Transform* viewport = listRoot->transform()->Find("Viewport");
    // A null result leaves ItemView unset, so LootPickup::Update tries again on the next frame.
    return viewport ? viewport->Find("Content") : nullptr;
}

void PickableAmmo::Give(PlayerHealthManager* health, ClothManager*) {
    if (health) health->addAmmo(bulletType, Ammo);
    LootEvents::Taken("ammo", bulletType);
}
