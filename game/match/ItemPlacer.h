#pragma once
// ItemPlacer: a marker with no fields placed across the map. Bots are released at these
// points and the weapon spawner puts one item at each.
#include "engine/core/Component.h"

class ItemPlacer : public Component {
    ZF_COMPONENT(ItemPlacer)
  public:
    ItemPlacer() = default;
};
