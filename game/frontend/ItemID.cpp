/*
 * Binds an item's toggle and label at start, then runs rank checks and selections as short delayed
 * sequences, so a caller gets control back before the toggle changes.
 */
#include "game/frontend/ItemID.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

void ItemID::Start() {
    t = GetComponentInChildren<Toggle>();
    level = GetComponentInChildren<Text>();
}

void ItemID::setPlayerLevel(int L) {
    StartSequence(Lock(L));
}

void ItemID::Select() {
    StartSequence(pp());
}

bool ItemID::isOn() const {
    return t && t->isOn();
}

Sequence ItemID::Lock(int L) {
    co_await Wait(kDelay);
    // The limit is inclusive: with unlockLevel 4, rank 4 unlocks the item and rank 3 leaves it
    // locked.
    Unlocked = L >= unlockLevel;
    if (Text* label = level.get()) {
        label->SetEnabled(!Unlocked);
        // The rank as the player sees it: 0-based level 4 reads "LV.-5".
        if (!Unlocked) label->text = "LV.-" + std::to_string(unlockLevel + 1);
    }
    if (t) t->interactable = Unlocked;
}

Sequence ItemID::pp() {
    co_await Wait(kDelay);
    if (t) t->SetIsOn(true);
}
