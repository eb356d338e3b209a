/*
 * Drops the box onto the ground once when it is enabled, then runs a repeating distance check that
 * switches its loot children on or off together. The check reads the box's own position, not that
 * of each item.
 */
#include "game/loot/LootBox.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/loot/LootPickup.h"

void LootBox::OnEnable() {
    RaycastHit hit;
    grounded = Physics::Raycast(transform()->position(), Vec3::down, hit, kGroundRayLength,
                                Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    if (grounded) {
        transform()->SetPosition(hit.point);
    } else {
        Debug::LogWarning("LootBox: no ground below " + gameObject()->name +
                          "; it stays where it was dropped");
    }
    // Looked up only here, not in the loop: if no player exists at this moment and none is
    // assigned later, the items stay off.
    if (!player)
        if (GameObject* p = GameObject::Find("Player")) player = p->transform();
    StartSequence(WatchPlayer());
}

Sequence LootBox::WatchPlayer() {
    while (true) {
        // The wait comes first, so the items keep their initial state for the first quarter
        // second.
        co_await Wait(kCheckInterval);
        // Without a player nobody can take the items: they rest switched off.
        SetItemsActive(player && Vec3::Distance(transform()->position(), player->position()) <=
                                     kWakeDistance);
    }
}

void LootBox::SetItemsActive(bool active) {
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // Children without a LootPickup, such as the crate's visuals, are left as they are.
        if (child->GetComponent<LootPickup>()) child->SetActive(active);
    }
}
