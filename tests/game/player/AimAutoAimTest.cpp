// Auto-aim: the box in front of the camera that bots must stand in, the nearest pick among
// the first ten candidates, and the camera turning to the chosen bot's head while firing.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/AutoAimTarget.h"
#include "tests/game/player/AimTestFixture.h"

namespace {
// Checks auto-aim at three levels. The box test takes a point in the camera's frame, the pick
// takes a list of bots and returns an index or -1, and the turning tests run the whole player with
// live bots and watch the camera's yaw. The first two are table-driven and call free functions
// directly. The last group fires through the fixture, so the box, the pick and the turn all have
// to work together.
struct BoxCase {
    const char* name;
    Vector3 local;  // the bot in the camera's frame
    bool inside;
};

class AutoAimBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(AutoAimBoxTest, OnlyBotsInTheBoxInFrontOfTheCameraTakePart) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(InAutoAimBox(c.local), c.inside);
}

// The sides at x = 3 and x = -3 are outside, while the top at y = 1 and the bottom at y = -3 are
// inside. z must be greater than 0, so a bot exactly level with the camera does not count.
INSTANTIATE_TEST_SUITE_P(Edges, AutoAimBoxTest,
                         ::testing::Values(BoxCase{"Ahead", {0, -1, 10}, true},
                                           BoxCase{"Behind", {0, -1, -10}, false},
                                           BoxCase{"LevelWithTheCamera", {0, -1, 0}, false},
                                           BoxCase{"JustInFront", {0, -1, 0.01f}, true},
                                           BoxCase{"RightEdge", {3, -1, 10}, false},
                                           BoxCase{"InsideRightEdge", {2.99f, -1, 10}, true},
                                           BoxCase{"LeftEdge", {-3, -1, 10}, false},
                                           BoxCase{"TopEdge", {0, 1, 10}, true},
                                           BoxCase{"AboveTop", {0, 1.01f, 10}, false},
                                           BoxCase{"BottomEdge", {0, -3, 10}, true},
                                           BoxCase{"BelowBottom", {0, -3.01f, 10}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera at the origin looking along +X (yawed 90 degrees): world +X is its forward.
struct YawedCamera {
    // Declared before cam, because members are initialised in this order and the camera object is
    // created in the runtime.
    Runtime rt;
    GameObject* cam = GameObject::Create("Cam");
    // With this yaw, world x becomes depth and world z becomes sideways with its sign turned. A
    // bot at (30, 0, 1) is 30 m ahead and 1 m to the left. A pick that used world axes by mistake
    // would fail the cases.
    YawedCamera() { cam->transform()->SetRotation(Quat::Euler(0, 90, 0)); }
    const Transform& t() const { return *cam->transform(); }
};

struct PickCase {
    const char* name;
    std::vector<AutoAimBot> bots;  // world positions; the player stands at the origin
    // Index into bots, or -1 when none qualifies.
    int expected;
};

class AutoAimPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(AutoAimPickTest, TheNearestLivingCandidateWins) {
    const PickCase& c = GetParam();
    YawedCamera cam;
    EXPECT_EQ(PickAutoAimTarget(cam.t(), Vec3::zero, c.bots, 200.f), c.expected);
}

// Ten bots at 20 to 29 m fill the candidate list, so the eleventh at 5 m is not compared and index
// 0 wins.
std::vector<AutoAimBot> ElevenInARowNearestLast() {
    std::vector<AutoAimBot> bots;
    for (int i = 0; i < 10; ++i) bots.push_back({{20.f + i, 0, 0}, 100});
    bots.push_back({{5, 0, 0}, 100});
    return bots;
}

// The edges are deliberate: health 0 still counts but -1 does not, 200 m is still in range, and a
// later bot at the same distance does not replace the earlier one.
INSTANTIATE_TEST_SUITE_P(
    Bots, AutoAimPickTest,
    ::testing::Values(
        PickCase{"None", {}, -1}, PickCase{"OneAhead", {{{10, 0, 0}, 100}}, 0},
        PickCase{"AlongTheOldForwardIsToTheSide", {{{0, 0, 10}, 100}}, -1},
        PickCase{"NearestOfThree", {{{30, 0, 1}, 100}, {{12, 0, -2}, 100}, {{50, 0, 0}, 100}}, 1},
        PickCase{"EqualDistancesKeepTheEarlier", {{{10, 0, 1}, 100}, {{10, 0, -1}, 100}}, 0},
        PickCase{"NearerButBehind", {{{-5, 0, 0}, 100}, {{40, 0, 0}, 100}}, 1},
        PickCase{"NearerButDead", {{{5, 0, 0}, -1}, {{40, 0, 0}, 100}}, 1},
        PickCase{"ZeroHealthStillCounts", {{{5, 0, 0}, 0}, {{40, 0, 0}, 100}}, 0},
        PickCase{"BeyondRange", {{{201, 0, 0}, 100}}, -1},
        PickCase{"AtRange", {{{200, 0, 0}, 100}}, 0},
        PickCase{"OnlyTheFirstTenCandidates", ElevenInARowNearestLast(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoAimPickTest, OutsidersDoNotUseUpTheTenCandidates) {
    YawedCamera cam;
    // Twelve bots outside the box would fill the ten places if they were counted before the box
    // test. Index 12 shows that the box comes first.
    std::vector<AutoAimBot> bots(12, AutoAimBot{{-10, 0, 0}, 100});  // all behind
    bots.push_back({{30, 0, 0}, 100});
    EXPECT_EQ(PickAutoAimTarget(cam.t(), Vec3::zero, bots, 200.f), 12);
}

// Where a bot's head sits in the camera's frame, 0.3 m below it as the camera aims.
Vector3 HeadInCamera(const AimFixture& f, const AIController* bot) {
    return f.manager->playerCamera->InverseTransformPoint(bot->head->position() - 0.3f * Vec3::up);
}

TEST(AutoAimTurnTest, FiringTurnsTheCameraToTheNearestBotsHead) {
    AimFixture f;
    // The two bots stand on opposite sides, so the sign of the yaw tells which one was chosen:
    // positive is right, towards the near one.
    AIController* far = f.Bot({-1.5f, 0, 25});
    AIController* near = f.Bot({1.5f, 0, 12});
    f.HoldFire(1.f);
    f.RunFor(1.2f);  // through the rest of the window
    EXPECT_GT(f.orbit->GetH(), 0.f);
    const Vector3 head = HeadInCamera(f, near);
    EXPECT_NEAR(head.x, 0.f, 0.1f);
    EXPECT_NEAR(head.y, 0.f, 0.1f);
    // The far head is still well off the centre line, so the camera has not settled between the
    // two.
    EXPECT_GT(std::fabs(HeadInCamera(f, far).x), 0.5f);
}

TEST(AutoAimTurnTest, NoTurnWithoutFiringOrForBotsOutsideTheBox) {
    // Each case changes one thing in a setup that would turn the camera: the firing, the side of
    // the camera, the sideways distance or the health.
    struct Case {
        const char* name;
        Vector3 feet;
        float health;
        bool fire;
    };
    for (const Case& c :
         {Case{"NotFiring", {1.5f, 0, 12}, 100, false}, Case{"Behind", {1.5f, 0, -12}, 100, true},
          Case{"FarToTheSide", {8, 0, 12}, 100, true}, Case{"Dead", {1.5f, 0, 12}, -1, true}}) {
        SCOPED_TRACE(c.name);
        AimFixture f;
        f.Bot(c.feet, c.health);
        if (c.fire)
            f.HoldFire(1.f);
        else
            f.RunFor(1.f);
        // An exact comparison, since nothing else in this scene moves the yaw.
        EXPECT_EQ(f.orbit->GetH(), 0.f);
    }
}

TEST(AutoAimTurnTest, AimingWithoutFiringDoesNotTurnTheCamera) {
    AimFixture f;
    f.Bot({1.5f, 0, 12});
    // The same bot as in the firing tests, so the missing Shoot calls are what keep the camera
    // still.
    f.script().Press("Aim");
    f.RunFor(1.f);
    EXPECT_EQ(f.orbit->GetH(), 0.f);
}
}  // namespace
