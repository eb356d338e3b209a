/*
 * Fills the bot's loot fields with pickup templates built under a single root. The small helpers
 * build an object through LootTemplates and return the pickup component on it, which is what the
 * bot's fields take.
 */
#include "content/match/BotLoot.h"

#include "content/match/DropBox.h"
#include "content/match/LootTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bots/AIController.h"
#include "game/loot/PickableAmmo.h"
#include "game/loot/PickableItem.h"

namespace {
PickableItem* HelmetTemplate(int id, Transform* root) {
    return LootTemplates::Helmet(id, root)->GetComponent<PickableItem>();
}

PickableItem* BagTemplate(int level, Transform* root) {
    return LootTemplates::Bag(level, root)->GetComponent<PickableItem>();
}

// A bot's ammunition pack holds its own amount, not the bot's reserve (that goes with the
// dropped weapon).
PickableAmmo* AmmoTemplate(BulletType kind, int bullets, Transform* root) {
    // AmmoBox must return an object that carries a PickableAmmo, as the amount is written to it at
    // once.
    auto* ammo = LootTemplates::AmmoBox(kind, root)->GetComponent<PickableAmmo>();
    ammo->Ammo = bullets;
    return ammo;
}
}  // namespace

void AddBotLoot(AIController* ai) {
    GameObject* root = GameObject::Create("BotLoot");
    // Switched off before any child is made, so no template is ever active in the scene.
    root->SetActive(false);
    Transform* r = root->transform();
    // Ids and levels count from 0 while the fields count from 1.
    ai->helmet1 = HelmetTemplate(0, r);
    ai->helmet2 = HelmetTemplate(1, r);
    ai->helmet3 = HelmetTemplate(2, r);
    ai->bag1 = BagTemplate(0, r);
    ai->bag2 = BagTemplate(1, r);
    ai->bag3 = BagTemplate(2, r);
    ai->am9 = AmmoTemplate(Ammo_9, 30, r);
    ai->am45 = AmmoTemplate(Ammo_45, 50, r);
    ai->am556 = AmmoTemplate(Ammo_556, 50, r);
    ai->am762 = AmmoTemplate(Ammo_762, 30, r);
    ai->an12G = AmmoTemplate(Ammo_12Guage, 10, r);
    ai->DropBox = BuildDropBox(r);
}
