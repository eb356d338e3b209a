/*
 * Releases two bots into one arena and checks that both are awake after a second, the first armed
 * and on the navigation mesh.
 */
#include <gtest/gtest.h>
#include "tests/game/bots/BotArena.h"
#include "engine/nav/NavMeshAgent.h"
TEST(BotArenaTest, ReleasedBotsWake) {
    BotArena a;
    AIController* b1 = a.Release("Alpha", {0, 0, 0});
    AIController* b2 = a.Release("Bravo", {5, 0, 10});
    a.RunFor(1.f);
    EXPECT_TRUE(b1->EnableEnemy);
    EXPECT_TRUE(b2->EnableEnemy);
    ASSERT_TRUE(b1->Ai);
    EXPECT_TRUE(b1->Ai->isOnNavMesh());
    EXPECT_TRUE(b1->hasWeapon());

}
