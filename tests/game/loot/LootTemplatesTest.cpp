// The loot templates carry what the pickups need, and a new match has loot of every kind
// within reach of each spawn point, resting on the ground.
#include <gtest/gtest.h>

#include <set>

#include "LootTestScene.h"
#include "content/match/Icons.h"
#include "content/match/LootPlacement.h"
#include "content/match/LootTemplates.h"
#include "content/match/WeaponTable.h"
#include "engine/core/Find.h"
#include "engine/render/Renderers.h"
#include "game/player/InteractiveWeapon.h"

namespace {
// Checks the loot templates one by one under a live Runtime, then lets AddLootToMatch place loot
// around three spawn points and inspects what lies near each. ExpectReadable holds the checks
// common to pickups of all kinds: icon, sound and model. The placement test moves the player from
// spawn to spawn and gives the items time to fall before it looks at heights and the pickup list.
void ExpectReadable(const LootPickup* item) {
    // A null item ends this helper before the dereferences below, but not the test that called it.
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->icon && item->icon->texture);
    EXPECT_TRUE(item->grabSound);
    EXPECT_TRUE(item->GetComponentInChildren<MeshRenderer>()) << "no model";
}
}  // namespace

TEST(LootTemplatesTest, HelmetsAndBagsCarryTheirOutfitIds) {
    Runtime rt;
    // Equal values collapse in a set, so a full count at the end means no two helmets protect
    // alike.
    std::set<int> protection;
    // The helmet count serves for bags as well, so both need templates for the same ids.
    for (int id = 0; id < LootTemplates::kHelmets; ++id) {
        SCOPED_TRACE(id);
        const auto* helmet = LootTemplates::Helmet(id)->GetComponent<PickableItem>();
        ExpectReadable(helmet);
        EXPECT_EQ(helmet->itemT, Helmet);
        EXPECT_EQ(helmet->ItemID, id);  // ids 0..2 of the helmet and hat list are helmets
        EXPECT_GT(helmet->itemHealth, 0);
        protection.insert(helmet->itemHealth);

        const auto* bag = LootTemplates::Bag(id)->GetComponent<PickableItem>();
        ExpectReadable(bag);
        EXPECT_EQ(bag->itemT, Bag);
        EXPECT_EQ(bag->ItemID, id);
    }
    EXPECT_EQ(protection.size(), (size_t)LootTemplates::kHelmets);  // higher levels protect more
}

TEST(LootTemplatesTest, EveryBulletTypeHasABoxOfItsOwnColour) {
    Runtime rt;
    std::set<std::tuple<float, float, float>> colours;
    for (BulletType kind : {Ammo_9, Ammo_45, Ammo_556, Ammo_762, Ammo_12Guage}) {
        SCOPED_TRACE(kind);
        const auto* box = LootTemplates::AmmoBox(kind)->GetComponent<PickableAmmo>();
        ExpectReadable(box);
        EXPECT_EQ(box->bulletType, kind);
        EXPECT_GT(box->Ammo, 0);
        const Color c = Icons::AmmoColour(kind);
        // Compared by exact red, green and blue; two colours differing only in alpha would count
        // as one.
        colours.insert({c.r, c.g, c.b});
    }
    // One colour for each bullet type in the loop above; a type added there raises this number
    // too.
    EXPECT_EQ(colours.size(), 5u);
    ExpectReadable(LootTemplates::AidKit()->GetComponent<AidKit>());
}

TEST(LootTemplatesTest, EachSpawnHasLootOfEveryKindListedOnTheGround) {
    LootTestScene s;
    GameObject* spawns = GameObject::Create("playerSpawnPoints");
    // At least 30 units apart, so the 6-unit circles checked below never overlap and no spawn can
    // count another's loot.
    const Vector3 spots[] = {{0, 0, 0}, {30, 0, 0}, {0, 0, 30}};
    for (const Vector3& p : spots)
        GameObject::Create("SpawnPoint", spawns->transform())->transform()->SetPosition(p);
    GameObject::Create("ScreenHUD");
    std::vector<GameObject*> weapons;
    for (const WeaponData& d : WeaponTable()) weapons.push_back(BuildWeaponTemplate(d));
    AddLootToMatch(spawns->transform(), weapons);
    // The placement also adds the key that takes listed items.
    ASSERT_TRUE(GameObject::Find("PickupKey"));

    for (const Vector3& spawn : spots) {
        SCOPED_TRACE(testing::Message() << spawn.x << "," << spawn.z);
        s.PlayerAt(spawn);
        s.rt.RunFrames(30);  // weapons fall at 4 units per second
        // Started afresh for each spawn, so every one must have all four kinds by itself.
        std::set<std::string> kinds;
        int weaponsNear = 0;
        for (PickableItem* i : FindObjectsOfType<PickableItem>()) {
            if (Vec3::Distance(i->transform()->position(), spawn) > 6) continue;
            EXPECT_TRUE(i->ground);
            EXPECT_NEAR(i->transform()->position().y, 0.2f, 0.01f);
            // PickableItem covers helmets and bags; whatever is not a helmet counts as a bag.
            kinds.insert(i->itemT == Helmet ? "helmet" : "bag");
        }
        for (PickableAmmo* a : FindObjectsOfType<PickableAmmo>())
            if (Vec3::Distance(a->transform()->position(), spawn) < 6) kinds.insert("ammo");
        for (AidKit* k : FindObjectsOfType<AidKit>())
            if (Vec3::Distance(k->transform()->position(), spawn) < 6) kinds.insert("aidkit");
        for (InteractiveWeapon* w : FindObjectsOfType<InteractiveWeapon>()) {
            if (Vec3::Distance(w->transform()->position(), spawn) > 6) continue;
            ++weaponsNear;
            // Weapons keep their own grounded flag but must rest at the same 0.2 height as helmets
            // and bags.
            EXPECT_TRUE(w->grounded);
            EXPECT_NEAR(w->transform()->position().y, 0.2f, 0.01f);
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"aidkit", "ammo", "bag", "helmet"}));
        EXPECT_GE(weaponsNear, 2);
        // Standing on the spawn, a weapon and loot are listed at once.
        EXPECT_GE(s.Listed().size(), 4u);
    }
}
