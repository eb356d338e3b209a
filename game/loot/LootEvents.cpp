/*
 * Builds a Pickup match event and publishes it; the item string is moved along rather than copied.
 */
#include "game/loot/LootEvents.h"

#include "game/match/MatchEvents.h"

namespace LootEvents {
void Taken(std::string item, int id) {
    MatchEvent e;
    e.type = MatchEventType::Pickup;
    e.item = std::move(item);
    e.id = id;
    MatchEvents::Publish(std::move(e));
}
}  // namespace LootEvents
