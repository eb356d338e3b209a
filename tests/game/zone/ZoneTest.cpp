// The safe zone: its countdown, the edge tests, crossings, damage ticks, the shuffle of the
// stage circles and the shrink at any frame rate.
#include <gtest/gtest.h>

#include <cmath>

#include "content/map/MapData.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/game/zone/ZoneFixture.h"

namespace {
// Gives the time of the first event of the type in recording order, or -1 if there is none, which
// is why callers can test for a result above 0.
double FirstAt(const std::vector<MatchEvent>& events, MatchEventType type) {
    for (const MatchEvent& e : events)
        if (e.type == type) return e.t;
    return -1;
}
}  // namespace

TEST(ZoneTest, CountdownTextShowsMinutesAndSeconds) {
    // Covers the padding of both parts and the carry at whole minutes: 125 is 2 * 60 + 5, so
    // "02:05", and 240 is "04:00", not "03:60".
    const struct {
        int sec;
        const char* text;
    } cases[] = {{60, "01:00"}, {59, "00:59"}, {125, "02:05"}, {10, "00:10"}, {9, "00:09"},
                 {5, "00:05"},  {0, "00:00"},  {239, "03:59"}, {240, "04:00"}, {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(Zone::CountdownText(c.sec), c.text) << c.sec;
}

TEST(ZoneTest, FirstCountdownShowsAMinuteAndTheShrinkStartsAt61Seconds) {
    ZoneFixture f;
    f.RunUntil(0.9);
    EXPECT_EQ(f.map->time->text, "");
    f.RunUntil(1.05);
    EXPECT_EQ(f.map->time->text, "01:00");
    // The text shows 60 at 1 s and falls by one a second, so it reaches zero at 61 s, when the
    // shrink is announced.
    f.RunUntil(62);
    const double shrink = FirstAt(f.events, MatchEventType::ZoneShrink);
    EXPECT_NEAR(shrink, 61.0, 0.05);
    EXPECT_TRUE(f.warning->activeSelf());
    f.RunUntil(72);
    EXPECT_FALSE(f.warning->activeSelf());
}

TEST(ZoneTest, AtTimeScaleZeroTheCountdownRunsOnWhileTheShrinkAndTicksHalt) {
    ZoneFixture f;
    // The starting diameter of 1500 gives a radius of 750, so 800 is outside.
    f.PlacePlayer(800);  // outside
    f.RunUntil(60.5);
    const float health = f.health->Health;
    const float dia = f.zone->Dia;
    Time::SetTimeScale(0);
    // RunUntil waits on game time, which now stands still, so this loop counts real time instead.
    const double real0 = Time::realtimeAsDouble();
    while (Time::realtimeAsDouble() < real0 + 20) f.rt.RunFrame();
    // Events carry game time, which froze half a second before the shrink was due. The expected
    // stamp is therefore 60.5 and not 61.
    EXPECT_NEAR(FirstAt(f.events, MatchEventType::ZoneShrink), 60.5, 0.05)
        << "the countdown reached its end on real time";
    EXPECT_EQ(f.health->Health, health);
    EXPECT_EQ(f.zone->Dia, dia);
    Time::SetTimeScale(1);
    // Ten seconds are enough for the wall's one second delay and for several two second ticks.
    f.RunFor(10);
    EXPECT_LT(f.zone->Dia, dia);
    EXPECT_LT(f.health->Health, health);
}

TEST(ZoneTest, ThePlayerIsOutsideFromExactlyTheRadius) {
    // Offset 0 is the boundary itself: inside means strictly less than the radius.
    const struct {
        float offset;  // from the radius
        bool inside;
    } cases[] = {{0.f, false}, {-0.01f, true}, {5.f, false}, {-300.f, true}};
    for (const auto& c : cases) {
        ZoneFixture f;
        f.rt.RunFrame();
        const float r = f.zone->Radius();
        EXPECT_NEAR(r, 750.f, 1e-3f);
        f.PlacePlayer(r + c.offset);
        // Ten frames are about 0.17 s, long before the first shrink, so the radius read above
        // still holds.
        f.RunFrames(10);
        EXPECT_EQ(f.zone->playerInZone, c.inside) << c.offset;
    }
}

TEST(ZoneTest, CrossingTheEdgeSwitchesTheSoundAndTheOverlayOnce) {
    ZoneFixture f;
    f.rt.RunFrame();
    AudioSource* sound = f.wall->GetComponent<AudioSource>();
    // The player is still at the origin, the centre of the zone, so nothing has been crossed yet.
    EXPECT_FALSE(sound->isPlaying());
    f.PlacePlayer(900);
    f.RunFrames(100);
    // One event after 100 frames outside shows that the change is reported, not the state on each
    // frame. Of() returns a copy, so the list is fetched again after the next crossing.
    auto crossings = f.Of(MatchEventType::PlayerZone);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_FALSE(crossings[0].inside);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(f.screen->activeSelf());
    f.PlacePlayer(100);
    f.RunFrames(100);
    crossings = f.Of(MatchEventType::PlayerZone);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(crossings[1].inside);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(f.screen->activeSelf());
}

TEST(ZoneTest, ThePlayerOutsideTakes500OverTheDiameterEveryTwoSeconds) {
    // A diameter of 100 gives 500 / 100 = 5 a tick, so health goes from 100 to 95 at 2 s and 90 at
    // 4 s. The radius is 50, so 80 is outside.
    ZoneFixture f({{100, {0, 0}}, {50, {0, 0}}});
    f.health->ExtraHelth = 50;
    f.PlacePlayer(80);
    f.RunUntil(1.98);
    EXPECT_EQ(f.health->Health, 100.f);
    f.RunUntil(2.05);
    EXPECT_FLOAT_EQ(f.health->Health, 95.f);
    EXPECT_EQ(f.health->ExtraHelth, 50.f) << "the helmet does not stop the zone";
    f.RunUntil(4.05);
    EXPECT_FLOAT_EQ(f.health->Health, 90.f);
}

TEST(ZoneTest, NoTickLandsAfterStopDamage) {
    ZoneFixture f({{100, {0, 0}}, {50, {0, 0}}});
    f.PlacePlayer(80);
    f.RunUntil(2.05);
    const float health = f.health->Health;
    f.RunUntil(3.95);  // 1.9 s into the next wait
    f.zone->StopDamage();
    // Long enough for the tick that was 0.05 s away and for several after it.
    f.RunFor(10);
    EXPECT_EQ(f.health->Health, health);
}

TEST(ZoneTest, ShuffledCirclesNestAndTheLastTwoShareTheirCentre) {
    const std::vector<ZoneStage>& stages = ZoneStages();
    // Three stages make two circles, the fewest for which the comparison of the last two below has
    // both its elements.
    ASSERT_GE(stages.size(), 3u);
    for (uint64_t seed = 1; seed <= 500; ++seed) {
        ZoneFixture f(stages, seed);
        f.rt.RunFrame();
        const auto& c = f.map->RedZones;
        ASSERT_EQ(c.size(), stages.size() - 1);
        // The first circle stays where the stage list puts it, and the later ones are placed
        // within it.
        const Vector3 first = c[0]->localPosition();
        EXPECT_NEAR(first.x, stages[1].center.x, 1e-4f) << seed;
        EXPECT_NEAR(first.y, stages[1].center.y, 1e-4f) << seed;
        for (size_t k = 1; k < c.size(); ++k) {
            const Vector3 a = c[k - 1]->localPosition(), b = c[k]->localPosition();
            const float gap = std::hypot(a.x - b.x, a.y - b.y);
            // A circle lies within another when the gap between centres plus the inner radius is
            // at most the outer radius. Widths are diameters, hence the halves: for 820 and 500,
            // the gap may be up to 410 - 250 = 160.
            EXPECT_LE(gap + c[k]->sizeDelta.x / 2, c[k - 1]->sizeDelta.x / 2 + 1e-3f)
                << "seed " << seed << " circle " << k;
        }
        const Vector3 last = c.back()->localPosition(), before = c[c.size() - 2]->localPosition();
        EXPECT_EQ(last, before) << seed;
        // On the 1 km map.
        for (const auto& r : c) {
            const Vector3 p = r->localPosition();
            // The map is centred on the origin, so its edges are at 500 either way.
            EXPECT_LE(std::abs(p.x) + r->sizeDelta.x / 2, 500.f) << seed;
            EXPECT_LE(std::abs(p.y) + r->sizeDelta.x / 2, 500.f) << seed;
        }
    }
}

TEST(ZoneTest, AShrinkLastsFiftySecondsAtAnyFrameRate) {
    for (double fps : {30.0, 60.0, 144.0, 300.0}) {
        ZoneFixture f(ZoneFixture::DefaultStages(), 1, fps);
        // The shrink is announced at 61 s and takes 51 s, so it is over at about 112 s, with a
        // second to spare.
        f.RunUntil(113);
        const double start = FirstAt(f.events, MatchEventType::ZoneShrink);
        const double end = FirstAt(f.events, MatchEventType::ZoneStage);
        ASSERT_GT(start, 0) << fps;
        ASSERT_GT(end, 0) << fps;
        // One second before the wall moves, then 50 s of movement.
        EXPECT_NEAR(end - start, 51.0, 1.0 / fps + 0.011) << fps;
        EXPECT_NEAR(f.zone->Dia, 820.f, 1.f) << fps;
        // The shrink changes the width only: the wall's base has to stay at its height.
        EXPECT_FLOAT_EQ(f.wall->transform()->position().y, -75.f) << fps;
    }
}

TEST(ZoneTest, TheLastStageRepeatsWithoutChange) {
    ZoneFixture f({{1500, {0, 0}}, {820, {0, 0}}, {500, {0, 0}}});
    // Two circles give stage indexes 0 and 1. By 400 s at least three stages have ended, so one of
    // them is a repeat that must keep index 1 and the same diameter.
    f.RunUntil(400);
    EXPECT_EQ(f.zone->CZone, 1);
    EXPECT_NEAR(f.zone->Dia, 500.f, 1.f);
    const auto stages = f.Of(MatchEventType::ZoneStage);
    ASSERT_GE(stages.size(), 3u);
    EXPECT_EQ(stages.back().stage, 1);
    EXPECT_NEAR(stages.back().dia, 500.f, 1.f);
}

TEST(ZoneTest, WithOneCircleOrNoneTheZoneKeepsTicking) {
    {
        ZoneFixture f({{1500, {0, 0}}, {820, {0, 0}}});
        f.RunUntil(200);
        EXPECT_EQ(f.zone->CZone, 0);
        EXPECT_NEAR(f.zone->Dia, 820.f, 1.f);
    }
    {
        // With no circle there is nothing to shrink to. By 70 s a first shrink would have been
        // announced, yet the damage still runs.
        ZoneFixture f({{100, {0, 0}}});
        f.PlacePlayer(80);
        f.RunUntil(70);
        EXPECT_TRUE(f.Of(MatchEventType::ZoneShrink).empty());
        EXPECT_EQ(f.map->time->text, "");
        EXPECT_LT(f.health->Health, 100.f);
    }
}

TEST(ZoneTest, TheWallStandsAboveTheMapAndBlocksNoRayOrShot) {
    ZoneFixture f;
    f.rt.RunFrame();
    const float r = f.zone->Radius();
    // A ray across the wall at head height, a sphere cast (a shot) and the rays straight down
    // inside and outside the ring meet nothing of the wall.
    RaycastHit hit;
    // The ray starts 20 m inside the radius and is 40 m long, so it crosses the ring halfway, at a
    // height where the wall's mesh stands. Only the layer checked below keeps it from being hit.
    EXPECT_FALSE(Physics::Raycast({r - 20, 1.5f, 0}, Vec3::right, hit, 40)) << hit.point.x;
    EXPECT_FALSE(Physics::SphereCast({r - 20, 1.5f, 0}, 0.25f, Vec3::right, hit, 40));
    ASSERT_TRUE(Physics::Raycast({r, 500, 0}, Vec3::down, hit, 1000));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    EXPECT_EQ(f.wall->layer, LayerMask::IgnoreRaycastLayer);
    // The wall stands from -75 m to +75 m, above the map's highest ground.
    const Bounds b = f.zone->mesh->bounds();
    EXPECT_NEAR(b.min().y, -75.f, 0.01f);
    EXPECT_NEAR(b.max().y, 75.f, 0.01f);
    EXPECT_GT(b.max().y, 54.6f);
}
