/*
 * Spreads the distance tests over frames by walking the children in a circle, a few per Update,
 * and enables or disables their pickup components. Disabling the component stops its Update but
 * leaves the object itself active. Start fills in list references for items that lack them.
 */
#include "game/loot/LootProximity.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/loot/LootPickup.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PickupListPaths.h"

void LootProximity::Start() {
    if (GameObject* p = GameObject::Find("Player")) player = p->transform();
    GameObject* list = PickupListPaths::ListRoot();
    GameObject* sample = PickupListPaths::ButtonSample();
    // Without the list the items are left alone and look it up themselves in LootPickup::Update.
    if (!list || !sample) return;
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* item = transform()->GetChild(i)->gameObject();
        if (LootPickup* loot = item->GetComponent<LootPickup>();
            loot && (!loot->PickViewRoot || !loot->ButtomSample)) {
            loot->PickViewRoot = list;
            loot->ButtomSample = sample;
            loot->player = player;
        }
    }
}

void LootProximity::Update() {
    if (!player) {
        GameObject* p = GameObject::Find("Player");
        if (!p) return;
        player = p->transform();
    }
    const int count = transform()->childCount();
    const Vector3 at = player->position();
    for (int k = 0; k < std::min(checksPerFrame, count); ++k) {
        // The index wraps by the current child count, so it stays valid after items have been
        // taken. With 20 children and 8 checks a full round takes 3 frames. With no children the
        // loop body does not run, so there is no modulo by zero.
        next_ = (next_ + 1) % count;
        GameObject* item = transform()->GetChild(next_)->gameObject();
        const bool near = Vec3::Distance(item->transform()->position(), at) < wakeDistance;
        // A listed item has to keep running, because its own Update is what removes the button
        // when the player walks away.
        if (LootPickup* loot = item->GetComponent<LootPickup>())
            loot->SetEnabled(near || !loot->ground || loot->show);
        if (InteractiveWeapon* w = item->GetComponent<InteractiveWeapon>())
            w->SetEnabled(near || !w->grounded || w->show);
    }
}
