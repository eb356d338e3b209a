#include "game/frontend/ItemID.h"

// Placeholder bodies until the wardrobe lands.
void ItemID::Start() {}
void ItemID::setPlayerLevel(int) {}
void ItemID::Select() {}
bool ItemID::isOn() const { return false; }
Sequence ItemID::Lock(int) { co_return; }
Sequence ItemID::pp() { co_return; }
