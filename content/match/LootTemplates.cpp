/*
 * Builds the loot items as game objects: a pickup component with its sound, icon and values, and a
 * model made of a few coloured boxes. Each recipe gets its object and component from NewItem,
 * fills in the fields the pickup needs, then hangs the boxes below the item's transform. Helmet
 * and bag numbers are clamped first, so a number out of range yields the nearest valid item.
 */
#include "content/match/LootTemplates.h"

#include <algorithm>
#include <string>

#include "content/audio/SynthClips.h"
#include "content/match/Icons.h"
#include "content/rig/BoxModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/loot/AidKit.h"
#include "game/loot/PickableAmmo.h"
#include "game/loot/PickableItem.h"

namespace {
// Helmet and bag shades follow the worn pieces: darker is a higher level.
const Color kHelmetColours[] = {
    {0.45f, 0.5f, 0.35f, 1}, {0.3f, 0.35f, 0.25f, 1}, {0.15f, 0.18f, 0.12f, 1}};
// One entry per bag level; the clamped level indexes it, so it must hold kBags colours.
const Color kBagColours[] = {
    {0.4f, 0.35f, 0.2f, 1}, {0.3f, 0.3f, 0.25f, 1}, {0.2f, 0.22f, 0.18f, 1}};

// Count must be at least 1; with a count of 3, index 7 becomes 2 and -1 becomes 0.
int Clamped(int i, int count) {
    return std::clamp(i, 0, count - 1);
}

// T must be a component with a grabSound member. The caller sets everything that differs between
// items.
template <class T>
T* NewItem(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    T* item = g->AddComponent<T>();
    item->grabSound = GetSynthClip("Pickup");
    return item;
}

MaterialPtr Colour(const std::string& name, const Color& c) {
    return MakeColourMaterial(name, c);
}

Color Shade(const Color& c, float f) {
    return {std::min(c.r * f, 1.f), std::min(c.g * f, 1.f), std::min(c.b * f, 1.f), c.a};
}
}  // namespace

namespace LootTemplates {
int HelmetProtection(int id) {
    constexpr int kProtection[] = {50, 75, 100};
    return kProtection[Clamped(id, kHelmets)];
}

int BoxSize(BulletType kind) {
    constexpr int kBullets[] = {30, 30, 30, 20, 10};
    return kBullets[Clamped((int)kind, 5)];
}

GameObject* Helmet(int id, Transform* parent) {
    // Clamped before use, because the id goes into the name, the ItemID and the colour index
    // alike.
    id = Clamped(id, kHelmets);
    auto* item = NewItem<PickableItem>("Helmet (" + std::to_string(id) + ")", parent);
    // The leading :: is needed: inside this namespace plain Helmet means the function.
    item->itemT = ::Helmet;
    item->ItemID = id;
    item->itemHealth = HelmetProtection(id);
    item->icon = Icons::Helmet(id);
    // The item rests collHeight above the ground: the model reaches down to it.
    Transform* t = item->transform();
    const MaterialPtr shell = Colour("Loot_Helmet", kHelmetColours[id]);
    // The brim's underside is at -0.17 - 0.03 = -0.2. Each box overlaps the next by 0.01, which
    // leaves no gap between them.
    AddBoxModel("Brim", t, {0, -0.17f, 0}, {0.42f, 0.06f, 0.46f}, shell);
    AddBoxModel("Shell", t, {0, -0.06f, 0}, {0.34f, 0.18f, 0.38f}, shell);
    AddBoxModel("Crown", t, {0, 0.05f, 0}, {0.24f, 0.06f, 0.28f}, shell);
    return item->gameObject();
}

GameObject* Bag(int level, Transform* parent) {
    level = Clamped(level, kBags);
    auto* item = NewItem<PickableItem>("Bag (" + std::to_string(level) + ")", parent);
    item->itemT = ::Bag;
    item->ItemID = level;
    item->icon = Icons::Bag(level);
    Transform* t = item->transform();
    const float h = 0.3f + 0.08f * (float)level;  // bigger bags carry more
    // The centre moves with the height, so the underside stays at -0.2 for each level: level 2 is
    // 0.46 high and reaches from -0.2 to 0.26.
    AddBoxModel("Body", t, {0, h * 0.5f - 0.2f, 0}, {0.42f, h, 0.26f},
                Colour("Loot_Bag", kBagColours[level]));
    AddBoxModel("Flap", t, {0, h - 0.22f, 0.02f}, {0.44f, 0.06f, 0.3f},
                Colour("Loot_BagFlap", Shade(kBagColours[level], 0.7f)));
    // Sunk 0.01 into the front of the body, so the two faces do not coincide.
    AddBoxModel("Pocket", t, {0, 0.1f - 0.2f, 0.15f}, {0.3f, 0.14f, 0.06f},
                Colour("Loot_BagPocket", Shade(kBagColours[level], 1.3f)));
    return item->gameObject();
}

// The kind is stored as given; BoxSize and AmmoColour clamp it for themselves.
GameObject* AmmoBox(BulletType kind, Transform* parent) {
    auto* item = NewItem<PickableAmmo>("Ammo (" + std::to_string((int)kind) + ")", parent);
    item->bulletType = kind;
    item->Ammo = BoxSize(kind);
    item->icon = Icons::AmmoBox(kind);
    Transform* t = item->transform();
    // Unlike the helmet and bag, this model starts at the item's origin and goes up to 0.22.
    AddBoxModel("Box", t, {0, 0.11f, 0}, {0.4f, 0.22f, 0.26f},
                Colour("Loot_AmmoBox", Color(0.25f, 0.3f, 0.2f, 1)));
    // The stripe in the kind's colour wraps the box, so it reads from every side.
    AddBoxModel("Stripe", t, {0, 0.11f, 0}, {0.42f, 0.07f, 0.28f},
                Colour("Loot_AmmoStripe", Icons::AmmoColour(kind)));
    return item->gameObject();
}

GameObject* AidKit(Transform* parent) {
    // ::AidKit is the component class, which this function's name hides here.
    auto* item = NewItem<::AidKit>("AidKit", parent);
    item->icon = Icons::AidKit();
    Transform* t = item->transform();
    AddBoxModel("Case", t, {0, 0.12f, 0}, {0.4f, 0.24f, 0.3f},
                Colour("Loot_AidKit", Color(0.95f, 0.95f, 0.95f, 1)));
    const MaterialPtr red = Colour("Loot_AidKitCross", Color(0.85f, 0.1f, 0.1f, 1));
    // The lid is at 0.24 and the cross spans 0.235 to 0.255, so it stands out from the lid without
    // a gap.
    AddBoxModel("CrossA", t, {0, 0.245f, 0}, {0.26f, 0.02f, 0.08f}, red);
    AddBoxModel("CrossB", t, {0, 0.245f, 0}, {0.08f, 0.02f, 0.22f}, red);
    return item->gameObject();
}
}  // namespace LootTemplates
