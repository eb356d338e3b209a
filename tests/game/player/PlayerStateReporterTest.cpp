// The player's state in the match events: once per game second while the player lives,
// with the horizontal speed of the frame before it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/match/MatchEvents.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerStateReporter.h"

namespace {
// A bare player object (no physics, no behaviour manager) moved by hand between frames.
struct ReporterFixture {
    Runtime rt;  // 60 fps simulated clock
    GameObject* player = GameObject::Create("Player");
    PlayerHealthManager* health = player->AddComponent<PlayerHealthManager>();
    std::vector<MatchEvent> states;

    ReporterFixture() {
        player->AddComponent<PlayerStateReporter>();
        MatchEvents::Subscribe([this](const MatchEvent& e) {
            if (e.type == MatchEventType::PlayerState) states.push_back(e);
        });
    }
    // Runs frames, moving the player by `step` before each one.
    void Run(int frames, Vector3 step = Vec3::zero) {
        for (int i = 0; i < frames; ++i) {
            player->transform()->SetPosition(player->transform()->position() + step);
            rt.RunFrame();
        }
    }
};
}  // namespace

TEST(PlayerStateReporterTest, ReportsOncePerGameSecondWithTheHealthManagersValues) {
    ReporterFixture f;
    f.health->Health = 73.5f;
    f.health->ExtraHelth = 40.f;
    f.Run(60 * 3 + 30);
    ASSERT_EQ(f.states.size(), 3u);
    for (size_t i = 0; i < f.states.size(); ++i) {
        EXPECT_NEAR(f.states[i].t, (double)(i + 1), 1e-3) << "report " << i;
        EXPECT_FLOAT_EQ(f.states[i].health, 73.5f);
        EXPECT_FLOAT_EQ(f.states[i].extra, 40.f);
        EXPECT_FALSE(f.states[i].grounded) << "no behaviour manager: nothing says it is grounded";
    }
    // Frame lengths of 1/60 s must not drift the reports over a long match.
    f.Run(60 * 600);
    ASSERT_EQ(f.states.size(), 603u);
    EXPECT_NEAR(f.states.back().t, 603.0, 1e-3);
}

TEST(PlayerStateReporterTest, SpeedIsHorizontalAndASpawnTeleportIsNotMovement) {
    ReporterFixture f;
    f.Run(1);
    f.Run(1, {300, 0, -200});  // placed at its spawn point
    f.Run(57);
    f.Run(1, {0.03f, 0.5f, 0.04f});  // the frame before the report: 0.05 m flat, 0.5 m up
    ASSERT_EQ(f.states.size(), 1u);
    EXPECT_NEAR(f.states[0].speed, 0.05f * 60, 1e-3);
    EXPECT_NEAR(f.states[0].pos.x, 300.03f, 1e-3);
    f.Run(60);
    ASSERT_EQ(f.states.size(), 2u);
    EXPECT_FLOAT_EQ(f.states[1].speed, 0.f);
}

TEST(PlayerStateReporterTest, OnlyWhileThePlayerLives) {
    struct Case {
        float health;
        bool killed;
        bool reports;
    } cases[] = {{0.f, false, true}, {-0.5f, false, false}, {60.f, true, false}};
    for (const Case& c : cases) {
        ReporterFixture f;
        f.Run(90);
        ASSERT_EQ(f.states.size(), 1u);
        f.health->Health = c.health;
        f.health->KILLED = c.killed;
        f.Run(120);
        EXPECT_EQ(f.states.size(), c.reports ? 3u : 1u)
            << "health " << c.health << ", killed " << c.killed;
    }
}
