// Map loot far from the player sleeps once it has settled, wakes before the player can reach
// it, and is handed the pickup list by its parent.
#include <gtest/gtest.h>

#include "LootTestScene.h"
#include "game/loot/LootProximity.h"

namespace {
struct MapLoot {
    LootProximity* proximity;
    AidKit* near;
    AidKit* far;
    AidKit* falling;  // far and high up, still on its way down
};

MapLoot Build(LootTestScene& s) {
    GameObject* root = GameObject::Create("Loot");
    MapLoot m{root->AddComponent<LootProximity>(), nullptr, nullptr, nullptr};
    m.near = s.Item<AidKit>({1, 0.5f, 0});
    m.far = s.Item<AidKit>({60, 0.5f, 0});
    m.falling = s.Item<AidKit>({-60, 400, 0});
    for (AidKit* k : {m.near, m.far, m.falling}) k->transform()->SetParent(root->transform());
    return m;
}
}  // namespace

TEST(LootProximityTest, OnlyTheLootNearThePlayerOrStillFallingRunsItsFrames) {
    LootTestScene s;
    MapLoot m = Build(s);
    s.PlayerAt({0, 0, 0});
    s.rt.RunFrames(5);
    EXPECT_TRUE(m.near->enabled());
    EXPECT_TRUE(m.near->show);
    EXPECT_FALSE(m.far->enabled());
    EXPECT_TRUE(m.far->ground);
    EXPECT_TRUE(m.falling->enabled());
    EXPECT_FALSE(m.falling->ground);

    // The player walks over to the far kit: it wakes in time to be listed.
    for (int x = 0; x <= 60; x += 2) {
        s.PlayerAt({(float)x, 0, 0});
        s.rt.RunFrame();
    }
    s.rt.RunFrame();
    EXPECT_TRUE(m.far->enabled());
    EXPECT_TRUE(m.far->show);
    EXPECT_FALSE(m.near->enabled());
    EXPECT_FALSE(m.near->show);
    ASSERT_EQ(s.Listed().size(), 1u);
    EXPECT_EQ(s.Listed()[0], m.far->button.get());
}

TEST(LootProximityTest, ItemsUnderItGetTheListAndThePlayerWhenItStarts) {
    LootTestScene s;
    MapLoot m = Build(s);
    s.rt.RunFrame();
    for (AidKit* k : {m.near, m.far, m.falling}) {
        EXPECT_EQ(k->PickViewRoot.get(), s.listRoot);
        EXPECT_EQ(k->ButtomSample.get(), s.sample);
        EXPECT_EQ(k->player.get(), s.player->transform());
        EXPECT_EQ(k->ItemView.get(), s.content);
    }
}
