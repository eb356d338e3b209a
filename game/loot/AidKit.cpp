/*
 * Adds a kit when there is a health manager, and reports the pickup either way.
 */
#include "game/loot/AidKit.h"

#include "game/loot/LootEvents.h"
#include "game/player/PlayerHealthManager.h"

void AidKit::Give(PlayerHealthManager* health, ClothManager*) {
    if (health) health->addAIdkit();
    LootEvents::Taken("aidkit", 0);
}
