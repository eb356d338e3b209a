/*
 * Chooses by itemT: Helmet changes both outfit and protection, any other type is handled as a bag.
 */
#include "game/loot/PickableItem.h"

#include "game/loot/LootEvents.h"
#include "game/player/ClothManager.h"
#include "game/player/PlayerHealthManager.h"

void PickableItem::Give(PlayerHealthManager* health, ClothManager* outfit) {
    if (itemT == Helmet) {
        if (outfit) outfit->SetHatsHelment(ItemID);
        // Assigned, not added: a 100-point helmet taken with 30 left gives 100, not 130.
        if (health) health->ExtraHelth = (float)itemHealth;
        LootEvents::Taken("helmet", ItemID);
    } else {
        if (outfit) outfit->SetBag(ItemID);
        LootEvents::Taken("bag", ItemID);
    }
}
