// The match controller: bot count, release pacing, spawn acceptance, the rotating update,
// the end of the match and the name pool.
#include <gtest/gtest.h>

#include <set>

#include "MatchFixture.h"
#include "engine/core/Instantiate.h"
#include "game/zone/Zone.h"
#include "support/LogCapture.h"

TEST(GameControllerTest, BotCountFollowsTheSavedRank) {
    struct Case {
        int rank;
        int bots;
    } cases[] = {{0, 20}, {1, 20}, {2, 40}, {5, 40}};
    for (const Case& c : cases) {
        MatchOptions o;
        o.rank = c.rank;
        MatchFixture m(o);
        m.RunUntil(10.5f);
        ASSERT_EQ(m.Of(MatchEventType::MatchStart).size(), 1u);
        EXPECT_EQ(m.Of(MatchEventType::MatchStart)[0].count, c.bots) << "rank " << c.rank;
        EXPECT_EQ(m.group->transform()->childCount(), c.bots) << "rank " << c.rank;
    }
}

TEST(GameControllerTest, ReleasePacing) {
    MatchFixture m;
    m.RunUntil(9.9f);
    EXPECT_EQ(m.group->transform()->childCount(), 0);
    EXPECT_TRUE(m.gc->enemy.empty());
    m.RunUntil(10.1f);
    // The whole pool at 10 s, every bot inactive.
    ASSERT_EQ(m.group->transform()->childCount(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(m.group->transform()->GetChild(i)->gameObject()->activeSelf());

    m.RunUntil(30.f);
    auto releases = m.Of(MatchEventType::BotRelease);
    ASSERT_EQ(releases.size(), 10u);  // at most ten on the map
    EXPECT_NEAR(releases[0].t, 11.0, 0.05);
    for (size_t i = 1; i < releases.size(); ++i)
        EXPECT_NEAR(releases[i].t - releases[i - 1].t, 1.0, 0.05);
    EXPECT_EQ(m.gc->enemy.size(), 10u);

    m.StartDying(3);
    const double died = Time::timeAsDouble();
    m.RunFor(3.f);
    releases = m.Of(MatchEventType::BotRelease);
    ASSERT_EQ(releases.size(), 11u);
    EXPECT_NEAR(releases[10].t - died, 1.0, 0.05);
    EXPECT_FALSE(m.gc->SpawnFinished);
}

TEST(GameControllerTest, SpawnFinishedOnlyAfterTheLastRelease) {
    MatchFixture m;
    m.RunUntil(25.f);
    for (int k = 0; k < 10; ++k) {
        while (!m.gc->enemy.empty()) m.StartDying(0);
        m.RunFor(11.f);
    }
    EXPECT_EQ(m.Of(MatchEventType::BotRelease).size(), 20u);
    EXPECT_TRUE(m.gc->pendingBots().empty());
    EXPECT_TRUE(m.gc->SpawnFinished);
}

TEST(GameControllerTest, SpawnAcceptanceNeedsBothNearAndLow) {
    struct Case {
        Vector3 marker;
        bool acceptedAsIs;
    } cases[] = {
        {{8, 3, 5}, true},    // 5 m from the player, high: taken
        {{8, -1, 5}, false},  // 5 m away and below 0: replaced
        {{60, -1, 5}, true},  // low but far: taken
        {{8, 0, 5}, true},    // height exactly 0 is not below 0
    };
    for (const Case& c : cases) {
        MatchOptions o;
        o.markers = {c.marker};
        o.spawns = {{3, 0, 5}};
        MatchFixture m(o);
        m.RunUntil(11.5f);
        auto releases = m.Of(MatchEventType::BotRelease);
        ASSERT_FALSE(releases.empty());
        if (c.acceptedAsIs) {
            EXPECT_EQ(releases[0].pos, c.marker);
            EXPECT_NEAR(releases[0].t, 11.0, 0.05);
        } else {
            // Replaced by a ground point of RandomLocation: on the ground, at height 0.
            EXPECT_NE(releases[0].pos, c.marker);
            EXPECT_NEAR(releases[0].pos.y, 0.f, 1e-3f);
            EXPECT_GE(releases[0].t, 11.1 - 0.05);
        }
    }
}

TEST(GameControllerTest, RandomLocationHitsTheGroundOrGivesTheOrigin) {
    MatchFixture m;
    m.rt.RunFrame();
    for (int i = 0; i < 20; ++i) {
        Vector3 p = m.gc->RandomLocation(200.f);
        EXPECT_NEAR(p.y, 0.f, 1e-3f);
        EXPECT_LE(std::hypot(p.x, p.z), 200.f + 1e-3f);
    }
    // Without ground under the map centre the ray finds nothing.
    Destroy(GameObject::Find("Ground"));
    m.rt.RunFrame();
    EXPECT_EQ(m.gc->RandomLocation(200.f), Vector3(0));
}

TEST(GameControllerTest, RotatingUpdateSkipsADestroyedBotButAdvances) {
    MatchOptions o;
    o.spawnEnemy = false;
    MatchFixture m(o);
    m.rt.RunFrame();
    GameObject* bots[3];
    for (int i = 0; i < 3; ++i) {
        bots[i] = Instantiate(m.gc->EnemySample.get(), m.group->transform());
        bots[i]->SetActive(true);
        m.gc->enemy.push_back(bots[i]->GetComponent<AIController>());
    }
    m.rt.RunFrame();
    Destroy(bots[1]);
    m.rt.RunFrame();
    m.gc->A = 0;
    for (int step = 0; step < 3; ++step) m.gc->FixedUpdate();
    EXPECT_EQ(m.gc->A, 3);
    // The first scheduled update of a bot only finds the player.
    EXPECT_TRUE(m.gc->enemy[0]->tar);
    EXPECT_FALSE(m.gc->enemy[1]);
    EXPECT_TRUE(m.gc->enemy[2]->tar);
    m.gc->FixedUpdate();
    EXPECT_EQ(m.gc->A, 1);

    // One bot: updated, A unchanged.
    m.gc->enemy.resize(1);
    m.gc->A = 5;
    m.gc->FixedUpdate();
    EXPECT_EQ(m.gc->A, 5);
}

TEST(GameControllerTest, WinNeedsEveryBotReleasedAndDestroyed) {
    MatchFixture m;
    LogCapture log;
    m.RunUntil(12.f);
    // Bots released and dying but with their objects still present keep Alive above 0.
    for (int k = 0; k < 12; ++k) {
        while (!m.gc->enemy.empty()) m.StartDying(0);
        m.RunFor(11.f);
    }
    ASSERT_TRUE(m.gc->SpawnFinished);
    m.RunFor(1.f);
    EXPECT_TRUE(m.gc->enemyAlive);
    EXPECT_GT(m.gc->Alive, 0);
    // All objects gone: within five frames the count reaches 0 and the win starts.
    for (int i = m.group->transform()->childCount() - 1; i >= 0; --i)
        Destroy(m.group->transform()->GetChild(i)->gameObject());
    m.rt.RunFrames(6);
    EXPECT_FALSE(m.gc->enemyAlive);
    EXPECT_TRUE(log.Contains("No Enimy"));
    m.RunFor(4.f);
    auto end = m.Of(MatchEventType::MatchEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].result, "win");
    EXPECT_EQ(end[0].win, 50);
}

TEST(GameControllerTest, NoWinWithoutTheSpawner) {
    MatchOptions o;
    o.spawnEnemy = false;
    MatchFixture m(o);
    m.RunUntil(60.f);
    EXPECT_TRUE(m.gc->enemyAlive);
    EXPECT_TRUE(m.Of(MatchEventType::MatchEnd).empty());
}

TEST(GameControllerTest, LossDuringTheWinsWaitsRunsBoth) {
    MatchFixture m;
    m.RunUntil(12.f);
    for (int k = 0; k < 12; ++k) {
        while (!m.gc->enemy.empty()) m.StartDying(0);
        m.RunFor(11.f);
    }
    for (int i = m.group->transform()->childCount() - 1; i >= 0; --i)
        Destroy(m.group->transform()->GetChild(i)->gameObject());
    m.rt.RunFrames(6);
    ASSERT_FALSE(m.gc->enemyAlive);
    m.player->Health = -1;  // dies during the win's 2 s wait
    m.RunFor(4.f);
    EXPECT_FALSE(m.gc->playerAlive);
    auto end = m.Of(MatchEventType::MatchEnd);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0].result, "lose");  // the loss waits 2 s in all, the win 3 s
    EXPECT_EQ(end[1].result, "win");
}

TEST(GameControllerTest, NamesAreNotRepeatedAndThePoolRefills) {
    MatchOptions o;
    o.rank = 2;
    MatchFixture m(o);
    m.RunUntil(10.5f);
    std::set<std::string> seen;
    for (int i = 0; i < m.group->transform()->childCount(); ++i)
        EXPECT_TRUE(seen.insert(m.group->transform()->GetChild(i)->gameObject()->name).second);
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(m.gc->array.size(), 51u);
    // A drained pool refills instead of failing.
    m.gc->array.clear();
    EXPECT_FALSE(m.gc->getRandomName().empty());
    EXPECT_EQ(m.gc->array.size(), 90u);
}

// The spawner waits between releases; whatever it found before a wait may be gone after it.
TEST(GameControllerTest, ReleaseSurvivesMarkersAndThePlayerDestroyedMidSpawn) {
    const Vector3 nearLow{8, -1, 5};  // beside the spawn point and low: replaced while the
                                      // player is there
    const Vector3 far{60, 2, 60};
    struct Case {
        const char* what;
        std::vector<Vector3> markers;
        bool destroyMarkers[2];
        bool destroyPlayer;
        // Where the releases after the destroy come from.
        enum { Marker0, Marker1, Ground } from;
    } cases[] = {
        {"one of two markers gone", {nearLow, far}, {true, false}, false, Case::Marker1},
        {"every marker gone", {nearLow, far}, {true, true}, false, Case::Ground},
        {"player gone", {nearLow}, {false, false}, true, Case::Marker0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchOptions o;
        o.markers = c.markers;
        o.spawns = {{3, 0, 5}};
        MatchFixture m(o);
        m.RunUntil(10.5f);  // the pool exists; the first release is half a second away
        std::vector<GameObject*> markerObjects;
        for (size_t i = 0; i < c.markers.size(); ++i)
            markerObjects.push_back(GameObject::Find("ItemPlacer (" + std::to_string(i) + ")"));
        for (size_t i = 0; i < markerObjects.size(); ++i)
            if (c.destroyMarkers[i]) Destroy(markerObjects[i]);
        if (c.destroyPlayer) Destroy(m.player->gameObject());
        m.RunUntil(16.f);
        auto releases = m.Of(MatchEventType::BotRelease);
        ASSERT_GE(releases.size(), 4u);
        for (const MatchEvent& r : releases) {
            switch (c.from) {
                case Case::Marker0:
                    // No player: every distance is infinite, so the low marker is taken as is.
                    EXPECT_EQ(r.pos, c.markers[0]);
                    break;
                case Case::Marker1:
                    EXPECT_EQ(r.pos, c.markers[1]);
                    break;
                case Case::Ground:
                    EXPECT_NE(r.pos, c.markers[0]);
                    EXPECT_NE(r.pos, c.markers[1]);
                    EXPECT_NEAR(r.pos.y, 0.f, 1e-3f);
                    break;
            }
        }
    }
}

// The win and the loss switch the zone off through the controller's zone field.
TEST(GameControllerTest, TheEndOfTheMatchStopsTheSceneZone) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        MatchOptions o;
        o.spawnEnemy = false;
        MatchFixture m(o);
        Zone* zone = GameObject::Create("Zone")->AddComponent<Zone>();
        m.rt.RunFrame();
        EXPECT_FALSE(m.gc->zone);
        if (won)
            m.gc->SpawnFinished = true;  // no bots were made, so none is left
        else
            m.player->Health = -1;
        m.rt.RunFrames(6);
        ASSERT_EQ(m.gc->zone.get(), zone);
        EXPECT_FALSE(zone->RUN);
        EXPECT_FALSE(zone->enabled());
    }
}
