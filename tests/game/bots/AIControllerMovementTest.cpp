// Locomotion easing, zone-return steering, the jump across a link, strafing, the ground test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/game/bots/BotArena.h"

namespace {
// A bot that has had its setup but is out of the match's rotation: no decision step runs,
// so the test alone sets its destination and values. Its agent and animation are on.
struct LoneBot {
    BotArena a;
    AIController* bot;
    explicit LoneBot(Vector3 pos = {0, 0, 0}) {
        bot = a.Release("Alpha", pos);
        a.gc->enemy.clear();
        a.RunFrames(2);
        bot->Ai->SetEnabled(true);
        bot->anim->SetEnabled(true);
        // With its own position as destination the bot has nowhere to go until a test sets one.
        bot->target = bot->transform()->position();
    }
};

// Captures the log lines that are exactly `word`s.
struct LogWords {
    // The sink captures this object's address, so the object must stay where it was built: a copy
    // would not receive lines, and its destructor would remove the sink of the first.
    std::vector<std::string> lines;
    int id;
    LogWords() {
        id = Debug::AddSink([this](LogLevel, std::string_view m) {
            if (m == "START" || m == "FINISH") lines.emplace_back(m);
        });
    }
    ~LogWords() { Debug::RemoveSink(id); }
};
}  // namespace

TEST(AIControllerMovementTest, LocomotionEasesSpeedAndSidewaysPerFrame) {
    struct Case {
        float speed, h;
        // Speed closes a tenth of the gap per frame and H four tenths: for speed 2, 0.2 and then
        // 0.2 + 1.8 * 0.1 = 0.38; for h 1, 0.4 and then 0.4 + 0.6 * 0.4 = 0.64. V is not eased but
        // is the speed clamped to -1..1, so 2 gives 1 and -1.4 gives -1.
        float speed1, v, h1;  // after one frame, from 0
        float speed2, h2;     // after two
    } cases[] = {{2, 1, 0.2f, 1, 0.4f, 0.38f, 0.64f},
                 {-1.4f, -0.5f, -0.14f, -1, -0.2f, -0.266f, -0.32f},
                 {0.5f, 0, 0.05f, 0.5f, 0, 0.095f, 0}};
    for (const Case& c : cases) {
        LoneBot s;
        s.bot->anim->SetFloat("Speed", 0);
        s.bot->anim->SetFloat("H", 0);
        s.bot->speed = c.speed;
        s.bot->h = c.h;
        s.a.RunFrames(1);
        EXPECT_NEAR(s.bot->anim->GetFloat("Speed"), c.speed1, 1e-5f) << c.speed;
        EXPECT_EQ(s.bot->anim->GetFloat("V"), c.v) << c.speed;
        EXPECT_NEAR(s.bot->anim->GetFloat("H"), c.h1, 1e-5f) << c.speed;
        s.a.RunFrames(1);
        EXPECT_NEAR(s.bot->anim->GetFloat("Speed"), c.speed2, 1e-5f) << c.speed;
        EXPECT_NEAR(s.bot->anim->GetFloat("H"), c.h2, 1e-5f) << c.speed;
    }
}

TEST(AIControllerMovementTest, ZoneReturnSteersTowardTheNextCorner) {
    LoneBot s;
    s.bot->inZone = false;
    // Set apart from H on purpose: one frame of normal easing would take H from 0.3 to 0.46, which
    // the check below would notice.
    s.bot->h = 0.7f;
    s.bot->anim->SetFloat("H", 0.3f);
    ASSERT_TRUE(s.bot->Ai->SetDestination({40, 0, 0}));  // along +x; the bot faces +z
    s.a.RunFrames(1);
    EXPECT_EQ(s.bot->speed, 2);
    EXPECT_EQ(s.bot->anim->GetFloat("V"), 1);
    EXPECT_NEAR(s.bot->anim->GetFloat("Speed"), 0.2f, 1e-5f);
    EXPECT_EQ(s.bot->anim->GetFloat("H"), 0.3f) << "zone return leaves H alone";
    const Vector3 e = s.bot->transform()->eulerAngles();
    // The corner lies 90 degrees to the right and one frame turns the bot by 8 percent of that,
    // about 7.2 degrees, around the vertical axis alone.
    EXPECT_NEAR(e.y, 90 * 0.08f, 0.5f);
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST(AIControllerMovementTest, ZoneReturnWithoutAPathSkipsTheRestOfTheFrame) {
    LoneBot s;
    // Without a path there is no corner to steer to, so the frame must end before the scheduled
    // update. The isShoot flag serves as the witness.
    s.bot->Ai->ResetPath();
    s.bot->inZone = false;
    s.bot->SelfUpdate = true;
    s.bot->isShoot = true;  // the scheduled update would clear it
    const Quaternion before = s.bot->transform()->rotation();
    s.a.RunFrames(1);
    EXPECT_TRUE(s.bot->isShoot);
    EXPECT_EQ(s.bot->transform()->rotation(), before);
}

TEST(AIControllerMovementTest, StrafeRedrawsSidewaysWithinItsStrength) {
    LoneBot s;
    s.bot->Update1();  // the first scheduled update only finds the player
    // Ammunition is filled up so that the step takes the firing branch and not the retreat.
    s.bot->bullets = 100;
    s.bot->Mag = 10;
    s.bot->ahead = true;
    s.bot->count = 20;
    s.bot->target = s.bot->transform()->position() + Vector3(8, 0, 0);
    s.bot->EnableEnemy = true;
    s.bot->Update1();
    ASSERT_TRUE(s.bot->isShoot);
    ASSERT_FALSE(s.bot->sided);
    s.a.RunFor(0.35f);
    EXPECT_FALSE(s.bot->sided) << "the redraw waits at least 0.4 s";
    // Together with the wait above this makes 2.05 s, by which time the redraw must have happened.
    s.a.RunFor(1.7f);
    EXPECT_TRUE(s.bot->sided);
    EXPECT_LE(std::fabs(s.bot->h), s.bot->sideSpeed);
}

TEST(AIControllerMovementTest, GroundTestSeesTheGroundNotTheBot) {
    struct Case {
        float height;
        bool grounded;
    } cases[] = {{0, true}, {0.15f, true}, {1, false}};
    LoneBot s;
    // With the agent off, nothing pulls the lifted bot back to the mesh. At 1 m a ground test that
    // hit the bot's own collider would wrongly report ground.
    s.bot->Ai->SetEnabled(false);
    for (const Case& c : cases) {
        s.bot->transform()->SetPosition({0, c.height, 0});
        EXPECT_EQ(s.bot->IsGrounded(), c.grounded) << c.height;
        EXPECT_EQ(s.bot->anim->GetBool("Grounded"), c.grounded) << c.height;
    }
}

TEST(AIControllerMovementTest, RandomDestinationsLieOnTheMeshOrAtTheOrigin) {
    LoneBot s;
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = s.bot->RandomNavmeshLocation(20);
        // The bound is twice the radius passed in. A draw that falls back to the origin passes
        // too, since the bot stands there.
        EXPECT_LE(Vec3::Distance(p, s.bot->transform()->position()), 40.f);
        EXPECT_NEAR(p.y, 0, 0.3f);
    }
    s.bot->Ai->SetEnabled(false);
    // No mesh lies within reach here, so the origin is returned. A caller cannot tell this from a
    // real point at the origin.
    s.bot->transform()->SetPosition({500, 0, 500});
    EXPECT_EQ(s.bot->RandomNavmeshLocation(10), Vector3(0));
}

TEST(AIControllerMovementTest, JumpAcrossALinkFollowsTheArcAndResumesAtItsEnd) {
    LoneBot s({15, 0, 0});
    // A 2 m platform reached only by a one-way jump link.
    s.a.Box({30, 1, 0}, {10, 2, 10}, "Platform");
    GameObject* g = GameObject::Create("JumpLink");
    NavLink* link = g->AddComponent<NavLink>();
    link->startPoint = {21, 0, 0};
    link->endPoint = {27, 2, 0};
    link->width = 1;
    link->bidirectional = false;
    // The mesh is built after both platform and link exist, so that it takes in the two of them.
    ASSERT_TRUE(s.a.RebuildNavMesh());
    s.bot->transform()->SetPosition({15, 0, 0});
    s.bot->target = {31, 2, 0};

    LogWords log;
    std::vector<Vector3> arc;
    Vector3 start{0}, end{0};
    bool jumpHeldThroughout = true;
    bool finished = false;
    Vector3 afterLanding{0};
    for (int frame = 0; frame < 60 * 20 && !finished; ++frame) {
        // Sampled before the frame, so that comparing it with the flag afterwards shows the frames
        // of take-off and landing.
        const bool wasJumping = s.bot->DropDown;
        s.a.RunFrames(1);
        if (s.bot->DropDown) {
            if (!wasJumping) {
                // The link data is read in the first frame of the jump, while the agent is still
                // on the link. Start is where the bot stands after that frame.
                const OffMeshLinkData d = s.bot->Ai->currentOffMeshLinkData();
                ASSERT_TRUE(d.valid);
                end = d.endPos;
                start = s.bot->transform()->position();
            }
            arc.push_back(s.bot->transform()->position());
            jumpHeldThroughout = jumpHeldThroughout && s.bot->anim->GetBool("Jump");
        } else if (wasJumping) {
            finished = true;
            afterLanding = s.bot->Ai->nextPosition();
        }
    }
    ASSERT_TRUE(finished) << "the bot never crossed the link";
    EXPECT_TRUE(jumpHeldThroughout);
    EXPECT_FALSE(s.bot->anim->GetBool("Jump"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"START", "FINISH"}));
    // One arc of about a second, peaking 2 m above the straight line half way.
    EXPECT_NEAR((float)arc.size(), 60.f, 2.f);
    float peak = -1;
    const float run = Vec3::Distance({start.x, 0, start.z}, {end.x, 0, end.z});
    for (const Vector3& p : arc) {
        // The fraction comes from the horizontal way covered, not from time. Half way from y = 0
        // to y = 2 the straight line is at 1, so the bot should be near 3.
        const float f = Vec3::Distance({start.x, 0, start.z}, {p.x, 0, p.z}) / run;
        peak = std::max(peak, p.y - (start.y + (end.y - start.y) * f));
    }
    EXPECT_NEAR(peak, 2.f, 0.05f);
    const Vector3 mid = arc[arc.size() / 2];
    EXPECT_NEAR(mid.y - (start.y + end.y) / 2, 2.f, 0.05f);
    // The agent must resume at the link's far end; left at the near end, it would drag the bot
    // back.
    EXPECT_LT(Vec3::Distance(afterLanding, end), 0.05f);
    // The agent goes on from the link's end to its destination on the platform.
    s.a.RunFor(4);
    EXPECT_LT(Vec3::Distance(s.bot->transform()->position(), {31, 2, 0}), 1.f);
    EXPECT_FALSE(s.bot->DropDown);
    // Still two lines, so the bot did not jump again on its way to the destination.
    EXPECT_EQ(log.lines.size(), 2u);
}
