// The LODRunner tests one LOD1 and one TriggetItem per frame, in turn, and keeps its
// indices inside lists that are empty, shrink by destruction or grow later.
#include <gtest/gtest.h>

#include <vector>

#include "LodTestScene.h"
#include "engine/core/Instantiate.h"
#include "game/world/LOD1.h"
#include "game/world/LODRunner.h"
#include "game/world/TriggetItem.h"

namespace {
LODRunner* Runner() {
    GameObject* g = GameObject::Create("GameController");
    return g->AddComponent<LODRunner>();
}

std::vector<LOD1*> Lods(int n) {
    std::vector<LOD1*> out;
    for (int k = 0; k < n; ++k)
        out.push_back(LodTestScene::Drawn("Detail " + std::to_string(k))->AddComponent<LOD1>());
    return out;
}

// Which of the LOD1s are in the near state.
std::vector<bool> Visible(const std::vector<LOD1*>& lods) {
    std::vector<bool> v;
    for (LOD1* l : lods) v.push_back(l->visible);
    return v;
}

// An item switching its own child; both are at the origin.
TriggetItem* Item(const std::string& name, float distance = 40.f) {
    GameObject* holder = GameObject::Create(name);
    TriggetItem* item = holder->AddComponent<TriggetItem>();
    item->GM = GameObject::Create(name + " looks", holder->transform());
    item->distanceToAppear = distance;
    return item;
}
}  // namespace

TEST(LodRunnerTest, WithThreeLod1EachIsTestedEveryThirdFrame) {
    LodTestScene s;
    s.CameraAt(100);
    LODRunner* runner = Runner();
    std::vector<LOD1*> lods = Lods(3);
    using V = std::vector<bool>;
    // The camera is far: one more LOD1 turns far each frame, in scene order.
    const V far[] = {{false, true, true}, {false, false, true}, {false, false, false}};
    for (const V& expected : far) {
        s.rt.RunFrame();
        EXPECT_EQ(Visible(lods), expected);
    }
    EXPECT_EQ(runner->lods.size(), 3u);
    s.CameraAt(0);
    const V near[] = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (const V& expected : near) {
        s.rt.RunFrame();
        EXPECT_EQ(Visible(lods), expected);
    }
}

TEST(LodRunnerTest, Lod1InactiveWhenItStartsIsNeverTested) {
    LodTestScene s;
    s.CameraAt(100);
    Runner();
    std::vector<LOD1*> lods = Lods(2);
    lods[1]->gameObject()->SetActive(false);
    s.rt.RunFrames(2);
    lods[1]->gameObject()->SetActive(true);
    s.rt.RunFrames(4);
    EXPECT_FALSE(lods[0]->visible);
    EXPECT_TRUE(lods[1]->visible);
}

TEST(LodRunnerTest, ADestroyedEntryIsSkippedInItsTurn) {
    LodTestScene s;
    s.CameraAt(100);
    LODRunner* runner = Runner();
    std::vector<LOD1*> lods = Lods(3);
    s.rt.RunFrame();  // the first turns far
    DestroyImmediate(lods[1]->gameObject());
    s.rt.RunFrame();  // the destroyed one's turn
    EXPECT_TRUE(lods[2]->visible);
    s.rt.RunFrame();
    EXPECT_FALSE(lods[2]->visible);
    EXPECT_EQ(runner->i, 0);
}

TEST(LodRunnerTest, AnEmptyListSkipsItsTestAndItemsMayRegisterLater) {
    LodTestScene s;
    s.CameraAt(0);
    LODRunner* runner = Runner();  // no LOD1 at all
    s.rt.RunFrames(5);
    EXPECT_TRUE(runner->lods.empty());
    EXPECT_EQ(runner->i, 0);
    EXPECT_EQ(runner->j, 0);

    // Two items start after frames of an empty list: they are tested in turn from index 0.
    TriggetItem* a = Item("Bottle");
    TriggetItem* b = Item("Can");
    s.rt.RunFrame();  // both start and register; the first is tested
    ASSERT_EQ(runner->trig.size(), 2u);
    EXPECT_TRUE(a->visible);
    EXPECT_FALSE(b->visible);
    s.rt.RunFrame();
    EXPECT_TRUE(b->visible);
    EXPECT_EQ(runner->j, 0);
}

TEST(LodRunnerTest, ItemsAreTestedOnePerFrameBesideTheLod1) {
    LodTestScene s;
    s.CameraAt(20);
    Runner();
    std::vector<LOD1*> lods = Lods(1);
    std::vector<TriggetItem*> items = {Item("A"), Item("B"), Item("C")};
    s.rt.RunFrame();
    EXPECT_FALSE(lods[0]->visible);
    EXPECT_TRUE(items[0]->visible);
    EXPECT_FALSE(items[1]->visible);
    s.rt.RunFrames(2);
    for (TriggetItem* item : items) EXPECT_TRUE(item->visible);
}
