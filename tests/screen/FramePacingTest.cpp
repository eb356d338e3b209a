// The frame rate the window loop sleeps to: the player's cap over the game's target, with
// or without vertical sync.
#include <gtest/gtest.h>

#include "engine/desktop/Desktop.h"

TEST(FramePacing, ThePlayersCapHoldsOverTheGamesTargetAndVerticalSync) {
    struct Case {
        const char* what;
        bool vsync;
        int target, cap, paced;
    };
    const Case cases[] = {
        {"nothing asked", false, -1, 0, -1},
        {"the game's target alone", false, 300, 0, 300},
        {"a cap below the game's target", false, 500, 60, 60},
        {"a cap above the game's target", false, 30, 144, 30},
        {"a cap with no target", false, -1, 120, 120},
        {"vertical sync paces alone", true, 500, 0, -1},
        {"a cap under vertical sync", true, 500, 30, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PacedFrameRate(c.vsync, c.target, c.cap), c.paced) << c.what;
}
