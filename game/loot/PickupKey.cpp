/*
 * Turns a key press into a click on a list entry, so the key and a tap take items through the same
 * handler.
 */
#include "game/loot/PickupKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Button.h"
#include "game/player/PickupListPaths.h"

void PickupKey::Update() {
    if (VirtualInput::GetButtonDown("Pickup")) TakeFirst();
}

bool PickupKey::TakeFirst() {
    if (!ItemView) ItemView = PickupListPaths::Content();
    if (!ItemView) return false;
    for (int i = 0; i < ItemView->childCount(); ++i) {
        GameObject* entry = ItemView->GetChild(i)->gameObject();
        if (!entry->activeSelf()) continue;  // the template
        if (Button* b = entry->GetComponent<Button>()) {
            // Return right after the click: it can remove this entry from the list being walked.
            b->onClick.Invoke();
            return true;
        }
    }
    return false;
}
