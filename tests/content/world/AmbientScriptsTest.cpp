// The match scene carries its ambient scripts: an item on the ground at every marker, the
// tagged sound sources, a scrolling quad per lake and the flip-book sheets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/map/MapData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/loot/LootPickup.h"
#include "game/match/ItemPlacer.h"
#include "game/player/InteractiveWeapon.h"
#include "game/world/SoundManager.h"
#include "game/world/SpinWeapon.h"
#include "game/world/TileAnimPlayer.h"
#include "game/world/WaterMove.h"
#include "game/world/WeaponItemSpawner.h"
#include "game/world/rotate.h"
#include "tests/match/scene/MatchRun.h"

namespace {
std::vector<Vector3> MarkerPositions() {
    std::vector<Vector3> out;
    for (ItemPlacer* m : FindObjectsOfType<ItemPlacer>()) out.push_back(m->transform()->position());
    return out;
}
}  // namespace

TEST(AmbientScriptsTest, EveryMarkerGetsOneItemThatComesToRestOnTheGround) {
    MatchRun run(4);
    const std::vector<Vector3> markers = MarkerPositions();
    // Every marker the map lays out, in the buildings and across the open.
    ASSERT_EQ(markers.size(), MatchMapData().itemPlacers.size());
    ASSERT_GE(markers.size(), 200u);
    const int count = (int)markers.size();
    run.rt->RunFrame();
    GameObject* list = GameObject::Find("WeaponList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->transform()->childCount(), count);
    for (int i = 0; i < count; ++i) {
        // Over its marker (an item that found the ground in this frame already rests on it).
        const Vector3 at = list->transform()->GetChild(i)->position();
        EXPECT_LT(Vec3::Distance({at.x, 0, at.z}, {markers[i].x, 0, markers[i].z}), 1e-3f) << i;
    }
    // Long enough for a weapon to fall from its marker; far items sleep once they are down.
    run.RunUntil(3.f);
    std::set<std::string> kinds;
    int weapons = 0;
    for (Transform* c : list->transform()->children()) {
        GameObject* item = c->gameObject();
        EXPECT_TRUE(item->activeInHierarchy()) << item->name;
        const Vector3 p = item->transform()->position();
        RaycastHit ground;
        ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 0.5f, 0), Vec3::down, ground, 3.f,
                                     Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore))
            << item->name << " at " << Vec3::ToString(p);
        // Resting a little above the ground point, never below it nor floating.
        EXPECT_GE(p.y - ground.point.y, -1e-3f) << item->name;
        EXPECT_LT(p.y - ground.point.y, 0.5f) << item->name;
        if (auto* w = item->GetComponent<InteractiveWeapon>()) {
            EXPECT_TRUE(w->grounded) << item->name;
            ++weapons;
        } else if (auto* loot = item->GetComponent<LootPickup>()) {
            EXPECT_TRUE(loot->ground) << item->name;
        } else {
            ADD_FAILURE() << item->name << " is neither a weapon nor loot";
        }
        kinds.insert(item->name.substr(0, item->name.find(' ')));
    }
    EXPECT_GT(weapons, 0);
    EXPECT_GE(kinds.size(), 4u);
    // The templates the items were copied from are still kept out of the world.
    WeaponItemSpawner* spawner = FindObjectOfType<WeaponItemSpawner>();
    ASSERT_NE(spawner, nullptr);
    for (const Template& t : spawner->items)
        if (t.live()) {
            EXPECT_FALSE(t.live()->activeInHierarchy()) << t.live()->name;
        }
}

TEST(AmbientScriptsTest, TheSoundSettingsReachTheTaggedSources) {
    MatchRun run(4);
    run.rt->RunFrames(2);
    ASSERT_NE(FindObjectOfType<SoundManager>(), nullptr);
    const std::vector<GameObject*> music = GameObject::FindGameObjectsWithTag("Music");
    const std::vector<GameObject*> sound = GameObject::FindGameObjectsWithTag("Sound");
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(sound.empty());
    // A fresh profile holds the default volumes, 1 each.
    for (GameObject* g : music)
        EXPECT_FLOAT_EQ(g->GetComponentInChildren<AudioSource>(true)->volume, 1.f);
    for (GameObject* g : sound)
        EXPECT_FLOAT_EQ(g->GetComponentInChildren<AudioSource>(true)->volume, 1.f);
    EXPECT_NE(GameObject::Find("Zone"), nullptr);
    EXPECT_EQ(GameObject::Find("Zone")->tag, "Sound");
}

TEST(AmbientScriptsTest, TheLakesAndThePondScrollTheirOwnWaterAndThePropsMove) {
    MatchRun run(4);
    GameObject* water = GameObject::Find("Map/Water");
    ASSERT_NE(water, nullptr);
    std::vector<std::string> names;
    std::set<const Material*> materials;
    run.rt->RunFrames(100);
    for (Transform* c : water->transform()->children()) {
        names.push_back(c->gameObject()->name);
        WaterMove* move = c->gameObject()->GetComponent<WaterMove>();
        ASSERT_NE(move, nullptr) << c->gameObject()->name;
        ASSERT_TRUE(move->material);
        materials.insert(move->material.get());
        EXPECT_GT(move->material->mainTextureOffset.x, 0.f);
        EXPECT_EQ(move->material->GetTextureOffset("_DetailAlbedoMap"),
                  -move->material->mainTextureOffset);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Lake (1)", "Lake (2)", "Pond"}));
    EXPECT_EQ(materials.size(), 3u);

    std::vector<std::string> sheets;
    for (TileAnimPlayer* p : FindObjectsOfType<TileAnimPlayer>()) {
        sheets.push_back(p->transform()->parent()->gameObject()->name);
        EXPECT_TRUE(p->enabled());
        ASSERT_TRUE(p->material && p->material->mainTexture);
        EXPECT_EQ(p->material->mainTexture->width, p->TileX * 32);
        EXPECT_EQ(p->material->mainTexture->height, p->TileY * 32);
        EXPECT_NE(p->material->mainTextureOffset,
                  Vector2(0, 0));  // past the first frame of its cycle
    }
    EXPECT_EQ(sheets, (std::vector<std::string>{"Flag", "Sign"}));
    EXPECT_EQ(FindObjectsOfType<rotate>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<SpinWeapon>().size(), 2u);
}
