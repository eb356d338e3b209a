// The item spawner: one item per marker under "WeaponList", drawn from the scene's random
// source in marker order, and what it does with no templates or a missing one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/match/ItemPlacer.h"
#include "game/world/WeaponItemSpawner.h"
#include "support/LogCapture.h"

namespace {
struct SpawnerScene {
    Runtime rt;
    std::vector<Vector3> markers;
    WeaponItemSpawner* spawner = nullptr;
    GameObject* templates = nullptr;

    // The runtime is built in the initialiser list, before the body creates objects in it, and the
    // seed fixes its random source.
    SpawnerScene(uint64_t seed, int markerCount, int templateCount) : rt(Options(seed)) {
        GameObject* group = GameObject::Create("ItemPlacers");
        for (int i = 0; i < markerCount; ++i) {
            GameObject* m = GameObject::Create("ItemPlacer (" + std::to_string(i + 1) + ")",
                                               group->transform());
            // Steps of 3 along x keep the markers apart, so an item at the wrong marker fails the
            // distance check. Marker 8, for example, is at (24, 0.1, 1).
            markers.push_back({(float)i * 3.f, 0.1f, (float)(i % 7)});
            m->transform()->SetPosition(markers.back());
            m->AddComponent<ItemPlacer>();
        }
        // Live templates kept inactive, as the match keeps its weapons.
        templates = GameObject::Create("Templates");
        // Clones of inactive templates have to be switched on by the spawner, which the tests
        // check through activeInHierarchy.
        templates->SetActive(false);
        spawner = GameObject::Create("Spawner")->AddComponent<WeaponItemSpawner>();
        for (int k = 0; k < templateCount; ++k) {
            GameObject* t = GameObject::Create("Item " + std::to_string(k), templates->transform());
            // The 40 degree turn tells an item whose rotation was reset from one that kept its
            // template's.
            t->transform()->SetEulerAngles({0, 40, 0});
            t->SetActive(false);
            spawner->items.emplace_back(t);
        }
    }
    static RuntimeOptions Options(uint64_t seed) {
        RuntimeOptions o;
        o.seed = seed;
        return o;
    }
    // Looks the list up by name on each call and gives null until the spawner has made it. Names()
    // does not check for that, so it needs a frame to have run with SpawnItem on.
    Transform* List() const {
        GameObject* g = GameObject::Find("WeaponList");
        return g ? g->transform() : nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (Transform* c : List()->children()) out.push_back(c->gameObject()->name);
        return out;
    }
};
}  // namespace

TEST(SpawnerTest, EveryMarkerGetsOneLiveUnturnedItemAtItsPosition) {
    SpawnerScene s(3, 297, 5);
    s.rt.RunFrame();
    ASSERT_NE(s.List(), nullptr);
    ASSERT_EQ(s.List()->childCount(), 297);
    EXPECT_EQ(s.spawner->itemPlacer.size(), 297u);
    for (int i = 0; i < 297; ++i) {
        GameObject* item = s.List()->GetChild(i)->gameObject();
        EXPECT_TRUE(item->activeInHierarchy()) << i;
        // Child i is compared with marker i, so this also pins the order of the list.
        EXPECT_LT(Vec3::Distance(item->transform()->position(), s.markers[i]), 1e-4f) << i;
        EXPECT_LT(Quat::Angle(item->transform()->rotation(), Quat::identity), 0.01f) << i;
    }
    // The templates themselves stay as they were.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(s.spawner->items[k].live()->activeSelf());
}

TEST(SpawnerTest, TheSameSeedGivesTheSameItemsAndEveryTemplateComesUp) {
    // Each call builds and destroys its own runtime. The names are returned as copies and outlive
    // it.
    auto draw = [](uint64_t seed) {
        SpawnerScene s(seed, 297, 5);
        s.rt.RunFrame();
        return s.Names();
    };
    const std::vector<std::string> a = draw(11);
    EXPECT_EQ(a, draw(11));
    EXPECT_NE(a, draw(12));
    // With 297 draws from five templates, a template that never comes up points to a draw that
    // cannot reach it.
    for (int k = 0; k < 5; ++k)
        EXPECT_NE(std::find(a.begin(), a.end(), "Item " + std::to_string(k) + "(Clone)"), a.end())
            << k;
}

TEST(SpawnerTest, SwitchedOffItMakesNoList) {
    SpawnerScene s(1, 10, 3);
    s.spawner->SpawnItem = false;
    s.rt.RunFrames(2);
    EXPECT_EQ(s.List(), nullptr);
    EXPECT_EQ(s.spawner->itemPlacer.size(), 10u);  // the markers are still found
}

TEST(SpawnerTest, WithoutTemplatesTheListIsMadeEmptyWithALogLine) {
    LogCapture log;
    SpawnerScene s(1, 10, 0);
    s.rt.RunFrames(2);
    ASSERT_NE(s.List(), nullptr);
    EXPECT_EQ(s.List()->childCount(), 0);
    EXPECT_TRUE(log.Contains("WeaponItemSpawner: no item templates"));
}

TEST(SpawnerTest, AMissingTemplateLeavesItsMarkersEmptyAndTheOthersAsTheyWere) {
    auto names = [](bool withHole) {
        SpawnerScene s(5, 60, 3);
        // The slot is emptied, not erased, so the draw still picks among three. An empty pick must
        // use up its random number as well, or the items after it would differ from the full run.
        if (withHole) s.spawner->items[1] = Template();
        s.rt.RunFrame();
        return s.Names();
    };
    const std::vector<std::string> full = names(false);
    std::vector<std::string> expected;
    for (const std::string& n : full)
        if (n != "Item 1(Clone)") expected.push_back(n);
    // Makes sure Item 1 was drawn at least once. Otherwise both runs would match without the hole
    // having been met.
    ASSERT_LT(expected.size(), full.size());
    EXPECT_EQ(names(true), expected);
}
