// Agents on small known meshes, driven by the simulated clock (60 frames a second).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav/NavTestWorld.h"
#include "tests/support/LogCapture.h"

using namespace navtest;

namespace {
// Walks agents over two flat floors and checks where they are after a known stretch of simulated
// time. SetUp builds the mesh with its link before each test. A test then makes an agent, sets its
// fields, gives it a destination and advances the clock by frames, by seconds or with RunUntil.
// Expected positions follow from distance and speed, so results depend on simulated time and not
// on how fast the machine is. Several tests also move the transform themselves, to check how the
// agent and the game share it.
struct NavAgentTest : NavWorld {
    // A 40 x 10 floor, and a second floor at x 50..60 joined to it by a one-way link.
    GameObject* linkObject = nullptr;
    NavLink* link = nullptr;
    void SetUp() override {
        NavMeshBuildInput in;
        AddFloor(in, 0, 0, 40, 10);
        AddFloor(in, 50, 0, 60, 10);
        linkObject = GameObject::Create("Jump");
        linkObject->transform()->SetPosition({45, 0, 5});
        link = linkObject->AddComponent<NavLink>();
        // The ends are offsets from the object at x 45, so the link runs from x 39 to x 51, one
        // unit inside each floor. Ends outside the floors would have no mesh to join.
        link->startPoint = {-6, 0, 0};
        link->endPoint = {6, 0, 0};
        link->bidirectional = false;
        // Taken last, once the object's position, both ends and the direction are set, so that the
        // build gets their final values.
        in.links.push_back(link->ToBuildInput());
        // A fatal failure in SetUp keeps the test body from running, so no test works on a mesh
        // that was not built.
        ASSERT_TRUE(nav->Build(in, FineSettings()));
    }
    NavMeshAgent* MakeAgent(Vector3 at) {
        GameObject* g = GameObject::Create("Bot");
        // The object is put in place before the agent is added, so the agent starts from `at` and
        // not from the origin.
        g->transform()->SetPosition(at);
        return g->AddComponent<NavMeshAgent>();
    }
    // Horizontal distance (the mesh lies within a cell height of the floor).
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Frames until pred holds or the time runs out; returns the game time it took.
    template <class P>
    double RunUntil(P pred, double limit = 30) {
        // On a timeout the returned time is at least `limit`. Callers must check the time or the
        // outcome, as reaching the limit is not reported otherwise.
        double t0 = Time::timeAsDouble();
        while (!pred() && Time::timeAsDouble() - t0 < limit) rt.RunFrame();
        return Time::timeAsDouble() - t0;
    }
};
}  // namespace

TEST_F(NavAgentTest, ReachesItsDestinationAtItsSpeed) {
    struct Case {
        float speed, acceleration;
        bool autoBraking;
    };
    // The first two rows reach full speed almost at once, so only distance and speed count. The
    // third speeds up and brakes slowly enough to add measurable time.
    const Case cases[] = {{3.5f, 1000.f, false}, {6.f, 1000.f, false}, {3.5f, 8.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "speed " << c.speed << " acceleration " << c.acceleration);
        NavMeshAgent* a = MakeAgent({2, 0, 5});
        a->speed = c.speed;
        a->acceleration = c.acceleration;
        a->autoBraking = c.autoBraking;
        ASSERT_TRUE(a->SetDestination({32, 0, 5}));
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_NEAR(a->remainingDistance(), 30.f, 0.1f);
        double t = RunUntil([&] { return Flat(a->transform()->position(), {32, 0, 5}) < 0.01f; });
        // Speeding up and braking each cost speed / (2 acceleration) seconds.
        double expected = 30.0 / c.speed + (c.autoBraking ? c.speed / c.acceleration : 0.0);
        // Worked out: 30 / 3.5 = 8.57 s, 30 / 6 = 5 s, and 8.57 + 3.5 / 8 = 9.01 s for the braking
        // case, where the two halves of speed / (2 acceleration) add up to speed / acceleration.
        EXPECT_NEAR(t, expected, 0.1);
        // A few more frames let the agent settle, to show that it stays at rest and does not
        // overshoot.
        rt.RunFrames(5);
        EXPECT_LT(Vec3::Magnitude(a->velocity()), 1e-3f);
        EXPECT_NEAR(a->remainingDistance(), 0.f, 0.05f);
        // Takes this agent off the floor so that it cannot get in the way of the next one, which
        // starts at the same spot.
        a->gameObject()->SetActive(false);
    }
}

TEST_F(NavAgentTest, MovesAtConstantSpeedAndFacesItsWay) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    // At 1000 the speed can grow by about 16.7 in one frame, so 3.5 is reached in the first frame
    // and the distance below needs no allowance for speeding up.
    a->acceleration = 1000.f;
    a->angularSpeed = 720;
    ASSERT_TRUE(a->SetDestination({30, 0, 5}));
    rt.RunFrames(30);
    EXPECT_NEAR(a->velocity().x, 3.5f, 1e-3f);
    EXPECT_NEAR(a->desiredVelocity().x, 3.5f, 1e-3f);
    // 30 frames are half a second: 2 + 3.5 * 0.5 = 3.75.
    EXPECT_NEAR(a->transform()->position().x, 2.f + 3.5f * 30.f / 60.f, 0.01f);
    EXPECT_NEAR(Vec3::Dot(a->transform()->forward(), Vec3::right), 1.f, 1e-3f);
    // Nothing stands in the way, so the next point to steer for is the destination itself.
    EXPECT_NEAR(a->steeringTarget().x, 30.f, 1e-3f);
}

TEST_F(NavAgentTest, StoppingDistanceEndsTheWalkShort) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    a->stoppingDistance = 2.f;
    ASSERT_TRUE(a->SetDestination({20, 0, 5}));
    rt.RunSeconds(10);
    // Stops 2 short of x 20, and the remaining distance keeps reporting those 2.
    EXPECT_NEAR(a->transform()->position().x, 18.f, 0.05f);
    EXPECT_NEAR(a->remainingDistance(), 2.f, 0.05f);
    // Stopping short does not drop the path, so hasPath alone cannot tell whether the agent has
    // arrived.
    EXPECT_TRUE(a->hasPath());
}

TEST_F(NavAgentTest, PathIsPlannedOnceForASteadyDestination) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    // Counted before the first order, so that the difference covers only the searches made by this
    // agent's orders.
    const long before = nav->pathSearches();
    for (int i = 0; i < 60; ++i) {
        // Small changes of the destination move the path's end; they do not search.
        ASSERT_TRUE(a->SetDestination({30, 0, 5.f + 0.004f * i}));
        rt.RunFrame();
    }
    EXPECT_EQ(a->pathSearchCount(), 1);
    EXPECT_EQ(nav->pathSearches(), before + 1);
    // The path's end has followed all 59 small steps, 0.236 in total, so the saved searches do not
    // leave the agent heading for an old point.
    EXPECT_NEAR(a->path().corners.back().z, 5.f + 0.004f * 59, 0.01f);
    ASSERT_TRUE(a->SetDestination({30, 0, 8}));  // a real change
    EXPECT_EQ(a->pathSearchCount(), 2);
}

TEST_F(NavAgentTest, BaseOffsetKeepsTheTransformAboveTheMesh) {
    // The transform starts at height 1 to match the offset, which puts the agent's foot on the
    // floor at height 0.
    NavMeshAgent* a = MakeAgent({2, 1.f, 5});
    a->baseOffset = 1.f;
    ASSERT_TRUE(a->SetDestination({10, 0, 5}));
    EXPECT_TRUE(a->isOnNavMesh());
    // The walk of 8 units takes about 2.3 s at speed 3.5, so 4 s leaves time to spare.
    rt.RunSeconds(4);
    EXPECT_NEAR(a->transform()->position().x, 10.f, 0.05f);
    EXPECT_NEAR(a->transform()->position().y, 1.f, 0.15f);
    EXPECT_NEAR(a->nextPosition().y, 1.f, 0.15f);
}

TEST_F(NavAgentTest, DisabledAgentDoesNotMove) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    ASSERT_TRUE(a->SetDestination({30, 0, 5}));
    rt.RunFrames(10);
    a->SetEnabled(false);
    Vector3 at = a->transform()->position();
    rt.RunSeconds(2);
    EXPECT_EQ(a->transform()->position(), at);
    // Disabling drops the path, and new orders are refused while the agent is off. Callers need to
    // give the destination again after enabling it.
    EXPECT_FALSE(a->SetDestination({20, 0, 5}));
    EXPECT_FALSE(a->hasPath());
    // Enabled again it stands where it was and walks on a new order.
    a->SetEnabled(true);
    ASSERT_TRUE(a->SetDestination({20, 0, 5}));
    rt.RunSeconds(8);
    EXPECT_NEAR(a->transform()->position().x, 20.f, 0.05f);
}

TEST_F(NavAgentTest, NoRotationWhenUpdateRotationIsOff) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    a->updateRotation = false;
    // Turned well away from the direction of travel, so that any turning by the agent would show.
    a->transform()->SetRotation(Quat::Euler(0, 200, 0));
    const Quaternion q = a->transform()->rotation();
    ASSERT_TRUE(a->SetDestination({20, 0, 8}));
    rt.RunSeconds(2);
    // Proves that the agent did walk; otherwise an unchanged rotation would mean little.
    EXPECT_GT(a->transform()->position().x, 5.f);
    EXPECT_EQ(a->transform()->rotation(), q);
}

TEST_F(NavAgentTest, UpdatePositionOffLeavesTheTransformToTheGame) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    a->updatePosition = false;
    ASSERT_TRUE(a->SetDestination({20, 0, 5}));
    rt.RunSeconds(1);
    EXPECT_EQ(a->transform()->position(), Vector3(2, 0, 5));
    // The agent's own simulated position goes on without the transform. A game that turns
    // updatePosition off has to read nextPosition and move the object itself.
    EXPECT_GT(a->nextPosition().x, 4.f);
}

TEST_F(NavAgentTest, AgentFarFromTheMeshIsOffItQuietly) {
    LogCapture log;
    NavMeshAgent* a = MakeAgent({100, 0, 100});
    rt.RunFrames(30);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({10, 0, 5}));
    EXPECT_FALSE(a->hasPath());
    // Neither waiting off the mesh nor the refused order may write to the log.
    EXPECT_TRUE(log.lines.empty());
    // Moved onto the mesh by the game, it is placed there.
    a->transform()->SetPosition({5, 0, 5});
    // The agent notices the new position when a frame runs, so isOnNavMesh is asked only after
    // one.
    rt.RunFrame();
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({10, 0, 5}));
}

TEST_F(NavAgentTest, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    // The link only goes east, so from the east floor the west one is out of reach.
    NavMeshAgent* b = MakeAgent({55, 0, 5});
    // True does not mean that the destination can be reached. A caller has to look at pathStatus
    // to tell a partial path from a complete one.
    ASSERT_TRUE(b->SetDestination({10, 0, 5}));
    EXPECT_EQ(b->pathStatus(), NavMeshPathStatus::PathPartial);
    rt.RunSeconds(5);
    // The floor starts at x 50, but its walkable part is drawn in from the edge, so the nearest
    // reachable point is at about 50.5.
    EXPECT_NEAR(b->transform()->position().x, 50.5f, 0.3f);
    EXPECT_EQ(b->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavAgentTest, ManualLinkCrossingStopsAtTheStartUntilCompleted) {
    NavMeshAgent* a = MakeAgent({30, 0, 5});
    a->autoTraverseOffMeshLink = false;
    ASSERT_TRUE(a->SetDestination({55, 0, 5}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    RunUntil([&] { return a->isOnOffMeshLink(); }, 10);
    // The wait above also ends on a timeout, so this makes sure that the agent really is on the
    // link before its data is used.
    ASSERT_TRUE(a->isOnOffMeshLink());
    OffMeshLinkData d = a->currentOffMeshLinkData();
    EXPECT_TRUE(d.valid);
    EXPECT_TRUE(d.activated);
    EXPECT_EQ(d.owner, link);
    // The link's ends are 39 and 51; the tolerance allows for their being fitted to the mesh.
    EXPECT_NEAR(d.startPos.x, 39.f, 0.6f);
    EXPECT_NEAR(d.endPos.x, 51.f, 0.6f);
    EXPECT_NEAR(Vec3::Distance(a->transform()->position(), d.startPos), 0.f, 0.01f);

    // The agent waits while the game takes its time; the game moves the transform.
    rt.RunSeconds(1);
    EXPECT_TRUE(a->isOnOffMeshLink());
    // Moving the transform halfway over must not end the crossing. Only CompleteOffMeshLink does
    // that in manual mode.
    a->transform()->SetPosition(Vec3::Lerp(d.startPos, d.endPos, 0.5f));
    rt.RunFrames(3);
    EXPECT_TRUE(a->isOnOffMeshLink());
    // The transform is put at the far end before completing, so that the agent carries on from the
    // east floor.
    a->transform()->SetPosition(d.endPos);
    a->CompleteOffMeshLink();
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_FALSE(a->currentOffMeshLinkData().valid);
    rt.RunSeconds(3);
    EXPECT_NEAR(Flat(a->transform()->position(), {55, 0, 5}), 0.f, 0.01f);
}

TEST_F(NavAgentTest, AutomaticLinkCrossingNeedsNoHelp) {
    NavMeshAgent* a = MakeAgent({30, 0, 5});
    ASSERT_TRUE(a->SetDestination({55, 0, 5}));
    bool sawLink = false;
    RunUntil([&] {
        // Noted in every frame, because by the time the agent arrives it has left the link and the
        // state reads false again.
        sawLink |= a->isOnOffMeshLink();
        return Flat(a->transform()->position(), {55, 0, 5}) < 0.01f;
    });
    EXPECT_TRUE(sawLink);
    EXPECT_NEAR(Flat(a->transform()->position(), {55, 0, 5}), 0.f, 0.01f);
}

TEST_F(NavAgentTest, WarpMoveAndResetPath) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    ASSERT_TRUE(a->SetDestination({30, 0, 5}));
    // A successful warp drops the old path, so the agent does not walk back to its former route.
    EXPECT_TRUE(a->Warp({20, 0, 5}));
    EXPECT_EQ(a->transform()->position().x, 20.f);
    EXPECT_FALSE(a->hasPath());
    // There is no mesh near x 200, so the warp is refused.
    EXPECT_FALSE(a->Warp({200, 0, 5}));
    a->Move({0, 0, 100});  // a wall stops it at the eroded edge
    // The floor ends at z 10, but the agent is held at the border of the walkable area, a little
    // inside it.
    EXPECT_NEAR(a->transform()->position().z, 9.4f, 0.2f);
    ASSERT_TRUE(a->SetDestination({30, 0, 5}));
    a->ResetPath();
    Vector3 at = a->transform()->position();
    // Frames run after ResetPath to show that the agent stays put although it had an order.
    rt.RunFrames(10);
    EXPECT_EQ(a->transform()->position(), at);
}

TEST_F(NavAgentTest, GameMovesOfTheTransformAreFollowed) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    ASSERT_TRUE(a->SetDestination({30, 0, 5}));
    rt.RunFrames(5);
    a->transform()->SetPosition({25, 0, 5});  // a teleport by the game
    // From x 25 only 5 units are left, well within 3 s. An agent that ignored the teleport would
    // have come about 12 units from x 2 and still be far short of 30.
    rt.RunSeconds(3);
    EXPECT_NEAR(Flat(a->transform()->position(), {30, 0, 5}), 0.f, 0.01f);
}

TEST_F(NavAgentTest, AgentsLeaveTheMeshWithTheScene) {
    NavMeshAgent* a = MakeAgent({2, 0, 5});
    ASSERT_TRUE(a->SetDestination({30, 0, 5}));
    nav->Clear();
    // Checked before any frame runs: clearing the mesh takes the agent off it at once.
    EXPECT_FALSE(a->isOnNavMesh());
    // Frames must go on running with an agent whose mesh is gone, and later orders are refused.
    rt.RunFrames(3);
    EXPECT_FALSE(a->SetDestination({30, 0, 5}));
}
