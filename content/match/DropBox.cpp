#include "content/match/DropBox.h"

#include "content/rig/BoxModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/loot/LootBox.h"

namespace {
constexpr float kCrate = 0.6f;  // metres, each side
}

GameObject* BuildDropBox(Transform* parent) {
    GameObject* box = GameObject::Create("DropBox", parent);
    box->SetActive(false);  // a template: it lands and watches for the player only as a copy
    box->AddComponent<LootBox>();
    const MaterialPtr wood = MakeColourMaterial("Loot_Crate", Color(0.45f, 0.32f, 0.18f, 1));
    AddBoxModel("Crate", box->transform(), {0, kCrate * 0.5f, 0}, Vector3(kCrate), wood);
    // Dark bands read as planks and make the crate stand out against the terrain.
    const MaterialPtr band = MakeColourMaterial("Loot_CrateBand", Color(0.25f, 0.17f, 0.08f, 1));
    AddBoxModel("Band", box->transform(), {0, kCrate * 0.5f, 0},
                {kCrate + 0.02f, 0.08f, kCrate + 0.02f}, band);
    return box;
}
