// The decision step: target choice, the engaged and out-of-ammunition speeds, sight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/bots/BotArena.h"

namespace {
// Runs until every bot has had its setup and has woken (the player is within 400 m).
void WakeAll(BotArena& a, const std::vector<AIController*>& bots) {
    // The flags are read before a frame is run, so bots that are already awake cost no frame.
    // After 600 frames FAIL() ends this helper alone, and the calling test goes on with its next
    // line.
    for (int i = 0; i < 600; ++i) {
        bool all = true;
        for (AIController* b : bots) all = all && b->EnableEnemy;
        if (all) return;
        a.RunFrames(1);
    }
    FAIL() << "bots did not wake";
}

// Places a bot at pos and faces it along +z, leaving its agent where it is.
void Place(AIController* b, Vector3 pos) {
    b->transform()->SetPositionAndRotation(pos, Quat::identity);
}

// A missing target gives "-", so a wrong choice shows up as two differing names instead of a null
// dereference.
std::string TargetName(const AIController* b) {
    return b->taretTransform ? b->taretTransform->gameObject()->name : "-";
}
}  // namespace

TEST(AIControllerDecisionsTest, ChoosesTheNearestLivingOtherBotOrThePlayer) {
    struct Case {
        const char* what;
        Vector3 bravo, charlie;
        float bravoHealth, charlieHealth;
        // Given to Bravo's object after waking. With "Alpha" it shares the choosing bot's name,
        // and Charlie at 10 m must win over Bravo at 5 m.
        const char* bravoName;
        Vector3 player;
        float playerHealth;
        bool alone;
        const char* expected;
    } cases[] = {
        // clang-format off
        {"equal distances: the earlier in the list",
         {10, 0, 0}, {-10, 0, 0}, 100, 100, "Bravo", {0, 0, -50}, 100, false, "Bravo"},
        {"health 0 is passed over, 0.1 chosen",
         {5, 0, 0}, {-10, 0, 0}, 0, 0.1f, "Bravo", {0, 0, -50}, 100, false, "Charlie"},
        {"a bot with this bot's name is never chosen",
         {5, 0, 0}, {-10, 0, 0}, 100, 100, "Alpha", {0, 0, -50}, 100, false, "Charlie"},
        {"alone: the player",
         {5, 0, 0}, {-10, 0, 0}, 100, 100, "Bravo", {0, 0, -50}, 100, true, "Player"},
        {"player at 30 m, a bot at 29.9 m",
         {29.9f, 0, 0}, {-40, 0, 0}, 100, 100, "Bravo", {0, 0, -30}, 100, false, "Bravo"},
        {"the player nearer but dead",
         {20, 0, 0}, {-40, 0, 0}, 100, 100, "Bravo", {0, 0, -5}, -1, false, "Bravo"},
        {"the player nearer and in view",
         {20, 0, 0}, {-40, 0, 0}, 100, 100, "Bravo", {0, 0, -5}, 100, false, "Player"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotArena a;
        AIController* alpha = a.Release("Alpha", {0, 0, 0});
        AIController* bravo = a.Release("Bravo", c.bravo);
        AIController* charlie = a.Release("Charlie", c.charlie);
        WakeAll(a, {alpha, bravo, charlie});
        bravo->gameObject()->name = c.bravoName;
        bravo->HEALTH = c.bravoHealth;
        charlie->HEALTH = c.charlieHealth;
        a.playerHealth->Health = c.playerHealth;
        // Bravo and Charlie still stand at 5 m and 10 m, but outside the list they are no
        // candidates, so the player at 50 m is expected.
        if (c.alone) a.gc->enemy = {alpha};
        // Frames have run since the release, so the positions are set again: the cases turn on
        // differences as small as 29.9 m against 30 m.
        Place(alpha, {0, 0, 0});
        Place(bravo, c.bravo);
        Place(charlie, c.charlie);
        a.player->transform()->SetPosition(c.player);
        alpha->Update1();
        EXPECT_EQ(TargetName(alpha), c.expected);
        // The conversion to std::string makes this a comparison of text; two const char* would be
        // compared as addresses.
        EXPECT_EQ(alpha->ENEMY, std::string(c.expected) != "Player");
    }
}

namespace {
// One awake bot alone with the player, for decision steps run by hand.
struct OneBot {
    BotArena a;
    AIController* bot;
    OneBot() {
        bot = a.Release("Alpha", {0, 0, 0});
        WakeAll(a, {bot});
        Place(bot, {0, 0, 0});
    }
    // A decision step whose destination lies `d` metres away along +x.
    void StepAt(float d) {
        // Read afresh on each call, so the destination is d metres off wherever earlier steps left
        // the bot. Update1 may itself replace target afterwards.
        const Vector3 p = bot->transform()->position();
        bot->target = Vector3(p.x + d, p.y, p.z);
        bot->Update1();
    }
};
}  // namespace

TEST(AIControllerDecisionsTest, EngagedSpeedAndAimFollowTheDistance) {
    struct Case {
        // Each bound belongs to the nearer band: up to 5 m the speed is -1, up to 10 m 0, up to 14
        // m 0.5, and beyond that 1. Aim holds up to and including 20 m. The rows 1 cm past a bound
        // catch a < written for a <=.
        float dist;
        float speed;
        bool aim;
    } cases[] = {{5, -1, true},    {5.01f, 0, true},  {10, 0, true}, {10.01f, 0.5f, true},
                 {14, 0.5f, true}, {14.01f, 1, true}, {20, 1, true}, {20.01f, 1, false}};
    OneBot s;
    for (const Case& c : cases) {
        // Set again for each row, so that no row depends on what the step before it left behind.
        s.bot->ahead = true;
        s.bot->count = 20;
        s.StepAt(c.dist);
        EXPECT_FLOAT_EQ(s.bot->dist, c.dist);
        EXPECT_EQ(s.bot->speed, c.speed) << c.dist;
        EXPECT_EQ(s.bot->anim->GetBool("Aim"), c.aim) << c.dist;
        EXPECT_TRUE(s.bot->ahead);
    }
}

TEST(AIControllerDecisionsTest, EngagedBotRequestsFireOnlyWithinShootDistance) {
    OneBot s;
    s.bot->ahead = true;
    s.bot->count = 20;
    s.bot->shootDistance = 12;
    s.StepAt(12);
    EXPECT_TRUE(s.bot->isShoot);
    EXPECT_FALSE(s.bot->sided);  // the strafe draw is running
    // The first step left isShoot true, so the step at 12.01 m has to clear the flag; a step that
    // merely failed to set it would not pass.
    s.bot->count = 20;
    s.StepAt(12.01f);
    EXPECT_FALSE(s.bot->isShoot);
}

TEST(AIControllerDecisionsTest, OutOfAmmunitionDrawsOneRetreatPoint) {
    OneBot s;
    s.bot->bullets = 0;
    s.bot->Mag = 0;
    s.bot->ahead = false;
    // A negative count together with ahead false is how these tests set up a bot that is not
    // engaged.
    s.bot->count = -1;
    s.bot->Update1();
    // The value -1 marks that the retreat point has been drawn. The second step finds -1 instead
    // of 0, so it must neither count further down nor draw another point.
    EXPECT_EQ(s.bot->bullets, -1);
    const Vector3 retreat = s.bot->target;
    EXPECT_TRUE(std::isfinite(retreat.x) && std::isfinite(retreat.z));
    s.bot->Update1();
    EXPECT_EQ(s.bot->bullets, -1);
    EXPECT_EQ(s.bot->target, retreat);
    EXPECT_FALSE(s.bot->anim->GetBool("Aim"));
}

TEST(AIControllerDecisionsTest, OutOfAmmunitionWhileTheTargetIsInSight) {
    struct Case {
        float dist;
        float speed;  // -9: left as it was
        bool newPoint;
    } cases[] = {{9.99f, 0, true}, {10, -9, false}, {10.01f, 1.4f, false}};
    OneBot s;
    for (const Case& c : cases) {
        // Starting at -1 rather than 0 means the retreat point counts as drawn already. The new
        // point in the 9.99 m row therefore comes from the target being too close, not from
        // running dry.
        s.bot->bullets = -1;
        s.bot->Mag = 0;
        s.bot->ahead = true;
        s.bot->count = 20;
        s.bot->action = true;
        s.bot->speed = -9;
        const Vector3 p = s.bot->transform()->position();
        // The same sum as in StepAt, so a target the step left alone compares exactly equal.
        const Vector3 before(p.x + c.dist, p.y, p.z);
        s.StepAt(c.dist);
        EXPECT_EQ(s.bot->speed, c.speed) << c.dist;
        EXPECT_EQ(s.bot->target != before, c.newPoint) << c.dist;
        EXPECT_EQ(s.bot->count, 20) << "no countdown without ammunition";
    }
}

TEST(AIControllerDecisionsTest, RoamingBotStrollsAndStopsAtItsDestination) {
    struct Case {
        float dist;
        float speed;
        int look;
    } cases[] = {{2.01f, 0.2f, 0}, {2, 0, 1}};
    for (const Case& c : cases) {
        // A new bot for each row, so the look value and speed of one row cannot carry into the
        // next. The arrival bound is inclusive: at 2 m the bot stops and look becomes 1, at 2.01 m
        // it still strolls at 0.2.
        OneBot s;
        s.a.player->transform()->SetPosition({0, 0, -300});  // out of the sight ray's reach
        s.bot->count = -1;
        s.StepAt(c.dist);
        EXPECT_EQ(s.bot->speed, c.speed) << c.dist;
        EXPECT_EQ(s.bot->anim->GetInteger("look"), c.look) << c.dist;
        EXPECT_EQ(s.bot->h, 0);
    }
}

TEST(AIControllerDecisionsTest, PursuitPointOnTopOfTheTargetIsStraightAhead) {
    OneBot s;
    s.bot->ahead = true;
    s.bot->count = 20;
    // With bot and player on one spot the direction between them has zero length and cannot be
    // normalised. The bot's own forward must stand in for it, which puts the point 2 m along +z.
    Place(s.bot, s.a.player->transform()->position());
    s.bot->Update1();
    // Place() faced the bot along +z.
    const Vector3 expected = s.a.player->transform()->position() + Vec3::forward * 2.f;
    EXPECT_LT(Vec3::Distance(s.bot->target, expected), 1e-4f);
}

TEST(AIControllerDecisionsTest, FacingAPointAboveOrAtTheBotKeepsItsRotation) {
    OneBot s;
    // An angle other than zero, so that a reset to identity would be noticed as well as a turn.
    const Quaternion turned = Quat::Euler(0, 37, 0);
    s.bot->transform()->SetRotation(turned);
    s.bot->ahead = true;
    s.bot->count = 20;
    s.bot->anim->SetBool("Aim", true);
    // The player's head straight above the bot's position.
    Transform* head =
        s.a.player->GetComponentInChildren<Animator>()->GetBoneTransform(HumanBodyBones::Head);
    // The head need not be straight above the player's origin. Taking its sideways offset away
    // from the new position puts the head itself over the bot, which leaves no horizontal
    // direction to turn to.
    const Vector3 headOffset = head->position() - s.a.player->transform()->position();
    const Vector3 self = s.bot->transform()->position();
    s.a.player->transform()->SetPosition(Vector3(self.x, self.y + 5, self.z) -
                                         Vector3(headOffset.x, 0, headOffset.z));
    s.StepAt(8);
    const Quaternion r = s.bot->transform()->rotation();
    // A rotation built from a zero-length direction could hold NaN, so the components are checked
    // before the angle.
    EXPECT_TRUE(std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) &&
                std::isfinite(r.z));
    EXPECT_LT(Quat::Angle(r, turned), 0.01f);
}

TEST(AIControllerDecisionsTest, EveryBotInTheRotationSeesItsTargetAndLosesIt) {
    // Ten bots in a row 10 m apart, each targeting a neighbour; they stand still and hold fire.
    BotArena a;
    std::vector<AIController*> bots;
    for (int i = 0; i < 10; ++i) {
        AIController* b = a.Release("Bot" + std::to_string(i), {-45.f + 10.f * i, 0, 0});
        b->shootDistance = 0;
        b->GetComponentInChildren<NavMeshAgent>()->isStopped = true;  // setup has not run yet
        bots.push_back(b);
    }
    std::vector<int> firstSeen(bots.size(), 0);
    for (int frame = 0; frame < 600; ++frame) {
        a.RunFrames(1);
        // Zero doubles as "not seen yet", so the step number is stored once, on the first frame in
        // which ahead is set. It is read after the frame and thus includes a step made in that
        // frame.
        for (size_t i = 0; i < bots.size(); ++i)
            if (bots[i]->ahead && firstSeen[i] == 0) firstSeen[i] = bots[i]->decisionSteps();
    }
    for (size_t i = 0; i < bots.size(); ++i) {
        EXPECT_GE(firstSeen[i], 1) << i;
        EXPECT_LE(firstSeen[i], 2) << i;
        EXPECT_TRUE(bots[i]->ahead) << i;
    }
    // Walls between the neighbours: nobody sees anybody any more.
    for (int i = 0; i < 9; ++i) a.Box({-40.f + 10.f * i, 5, 0}, {0.5f, 10, 20}, "Wall");
    std::vector<int> blockedAt;
    // The bots take their decision steps at different times, so each gets its own starting count
    // from the moment the walls stand.
    for (AIController* b : bots) blockedAt.push_back(b->decisionSteps());
    bool pending = true;
    for (int frame = 0; frame < 3000 && pending; ++frame) {
        a.RunFrames(1);
        pending = false;
        for (size_t i = 0; i < bots.size(); ++i) {
            // Losing sight need not clear ahead at once, so a bot has 21 steps of grace. One that
            // had made 40 steps when the walls went up is checked from step 61 on, and then in
            // each frame until the slowest bot gets there.
            if (bots[i]->decisionSteps() < blockedAt[i] + 21) {
                pending = true;
            } else {
                EXPECT_FALSE(bots[i]->ahead) << i;
            }
        }
    }
    // Without this the test could pass with bots that never reached their 21 steps and so were
    // never checked.
    EXPECT_FALSE(pending);
}

TEST(AIControllerDecisionsTest, TwoBotsOnOneMarkerStayFinite) {
    BotArena a;
    // Refs: standing on one spot they fight, and a dead bot's object goes 1.5 s later.
    Ref<AIController> b1 = a.Release("Alpha", {10, 0, 10});
    Ref<AIController> b2 = a.Release("Bravo", {10, 0, 10});
    // Two bots on one spot give zero distances and directions, from which a division yields NaN or
    // infinity. Such a value spreads from the target to the path, the position and the animation,
    // so the loop below looks at them all in each frame.
    auto finite = [](const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    a.RunFrames(30);
    ASSERT_TRUE(b1 && b2);
    EXPECT_TRUE(b1->EnableEnemy && b2->EnableEnemy) << "they wake together";
    EXPECT_EQ(TargetName(b1.get()), "Bravo");
    EXPECT_EQ(TargetName(b2.get()), "Alpha");
    for (int frame = 0; frame < 600; ++frame) {
        a.RunFrames(1);
        // The list is built anew in each frame, so a bot whose object has gone by then reads as
        // null and is skipped.
        for (const Ref<AIController>& b : {b1, b2}) {
            if (!b) continue;
            ASSERT_TRUE(finite(b->target)) << frame;
            ASSERT_TRUE(finite(b->transform()->position())) << frame;
            const Quaternion r = b->transform()->rotation();
            ASSERT_TRUE(std::isfinite(r.w) && std::isfinite(r.y)) << frame;
            ASSERT_TRUE(std::isfinite(b->anim->GetFloat("Speed"))) << frame;
            if (b->Ai) {
                for (const Vector3& c : b->Ai->path().corners) {
                    ASSERT_TRUE(finite(c)) << frame;
                }
            }
        }
    }
}

TEST(AIControllerDecisionsTest, TwoBotsNearThePlayerMoveSeeAndEngage) {
    BotArena a;
    // The two start 26 m apart (24 m in x, 10 m in z).
    const Vector3 starts[] = {{12, 0, -25}, {-12, 0, -15}};
    std::vector<Ref<AIController>> bots = {a.Release("Alpha", starts[0]),
                                           a.Release("Bravo", starts[1])};
    struct Seen {
        float travelled = 0;
        bool ahead = false, shoot = false, targetedBot = false, noted = false;
    } seen[2];
    for (int frame = 0; frame < 60 * 30; ++frame) {
        a.RunFrames(1);
        for (int i = 0; i < 2; ++i) {
            AIController* b = bots[i].get();
            if (!b) continue;  // shot dead
            const Vector3 p = b->transform()->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << frame;
            ASSERT_TRUE(std::isfinite(b->target.x) && std::isfinite(b->target.z)) << frame;
            ASSERT_TRUE(std::isfinite(b->anim->GetFloat("Speed"))) << frame;
            // The greatest distance from the start, not the length of the way, so jitter on the
            // spot does not add up to 3 m.
            seen[i].travelled = std::max(seen[i].travelled, Vec3::Distance(p, starts[i]));
            // The flags come and go and a bot may die before the end, so what was seen once is
            // kept.
            seen[i].ahead = seen[i].ahead || b->ahead;
            seen[i].shoot = seen[i].shoot || b->isShoot;
            seen[i].targetedBot = seen[i].targetedBot || b->ENEMY;
            seen[i].noted =
                seen[i].noted || b->reasons().Joined().find("sighted target") != std::string::npos;
        }
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(seen[i].travelled, 3.f);
        EXPECT_TRUE(seen[i].ahead);
        EXPECT_TRUE(seen[i].shoot);
        EXPECT_TRUE(seen[i].targetedBot);
        EXPECT_TRUE(seen[i].noted);
    }
}

namespace {
// The player firing (its weapon layer in "rifle_shot") at `d` metres along -z, behind a wall.
void PlayerFiresUnseen(OneBot& s, float d) {
    // The wall stands half way: for d = 20 its centre is at z = -10, and it rises from the ground
    // to 5 m.
    s.a.Box({0, 2.5f, -d / 2}, {10, 5, 0.5f}, "Wall");
    s.a.player->transform()->SetPosition({0, 0, -d});
    Animator* pa = s.a.player->GetComponentInChildren<Animator>();
    pa->SetEnabled(true);
    pa->Play("rifle_shot", 4);
    // If the state were not entered, the cases that expect no reaction would pass for the wrong
    // reason.
    ASSERT_TRUE(pa->GetCurrentAnimatorStateInfo(4).IsName("rifle_shot"));
}
}  // namespace

TEST(AIControllerDecisionsTest, APlayerFiringWithinTwentyMetresAlertsARoamingBot) {
    struct Case {
        float d;
        bool alerted;
    } cases[] = {{20, true}, {20.01f, false}};
    for (const Case& c : cases) {
        OneBot s;
        PlayerFiresUnseen(s, c.d);
        s.bot->action = false;
        s.bot->ahead = false;
        s.bot->count = -1;
        // Six metres is beyond the 2 m arrival bound, so the bot is simply under way. An alert
        // then shows as its destination being replaced by the player's position.
        s.StepAt(6);
        EXPECT_EQ(s.bot->action, c.alerted) << c.d;
        EXPECT_EQ(s.bot->target == s.a.player->transform()->position(), c.alerted) << c.d;
        EXPECT_FALSE(s.bot->ahead) << "the wall hides the player";
    }
}

TEST(AIControllerDecisionsTest, EngagedBotCrouchesWhileItsTargetFiresWhenItCan) {
    for (bool canCrouch : {true, false}) {
        OneBot s;
        // Thirty metres lies outside the 20 m alert range, so the crouch must come from being
        // engaged. As the wall blocks sight, ahead is set by hand.
        PlayerFiresUnseen(s, 30);
        s.bot->CanCrouch = canCrouch;
        s.bot->ahead = true;
        s.bot->count = 20;
        s.StepAt(12);
        EXPECT_EQ(s.bot->anim->GetBool("Crouch"), canCrouch);
    }
}

TEST(AIControllerDecisionsTest, NoVoiceBarksMeansSilenceAndOneWarning) {
    OneBot s;
    int warnings = 0;
    const int sink = Debug::AddSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning && m.find("no voice barks") != std::string_view::npos)
            ++warnings;
    });
    s.bot->OyeClip.clear();
    for (int i = 0; i < 3; ++i) {
        s.bot->ahead = true;
        s.bot->count = 20;
        // Cleared in each round so that a bark is due three times over, yet the warning may be
        // logged just once.
        s.bot->playOYE = false;
        s.StepAt(8);  // aiming: a bark is due
        EXPECT_FALSE(s.bot->playOYE);
    }
    // The sink holds a reference to the local counter, so it has to go before the test returns.
    Debug::RemoveSink(sink);
    EXPECT_EQ(warnings, 1);
}

TEST(AIControllerDecisionsTest, ATargetBotThatIsGoneLeavesThePlayer) {
    BotArena a;
    AIController* alpha = a.Release("Alpha", {0, 0, -20});
    AIController* bravo = a.Release("Bravo", {5, 0, -20});
    WakeAll(a, {alpha, bravo});
    Place(alpha, {0, 0, -20});
    Place(bravo, {5, 0, -20});
    alpha->Update1();
    ASSERT_EQ(TargetName(alpha), "Bravo");
    // Bravo leaves the list before its object is destroyed, so the next step does not meet it as a
    // candidate.
    a.gc->enemy = {alpha};
    DestroyImmediate(bravo->gameObject());
    // Both referred to parts of Bravo and must read as empty at once, before alpha makes another
    // step.
    EXPECT_FALSE(alpha->TarHead);
    EXPECT_FALSE(alpha->tarAnimator);
    alpha->Update1();
    EXPECT_EQ(TargetName(alpha), "Player");
    EXPECT_TRUE(alpha->TarHead);
    const Vector3 t = alpha->target;
    EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
}

TEST(AIControllerDecisionsTest, AnUnreachableDestinationIsRedrawnNearTheBot) {
    for (bool alerted : {false, true}) {
        OneBot s;
        s.a.gc->enemy.clear();  // decision steps by hand only
        // The top is at y = 2 and spans x from 25 to 35. No link leads up, so a path there can
        // only be partial.
        s.a.Box({30, 1, 0}, {10, 2, 10}, "Platform");
        ASSERT_TRUE(s.a.RebuildNavMesh());
        s.a.player->transform()->SetPosition({0, 0, -300});
        const Vector3 unreachable{30, 2, 0};
        s.bot->target = unreachable;
        // One frame lets the agent take up the destination and work out its path, whose status the
        // decision step depends on.
        s.a.RunFrames(1);
        ASSERT_EQ(s.bot->Ai->pathStatus(), NavMeshPathStatus::PathPartial);
        s.bot->action = alerted;
        s.bot->count = -1;
        s.bot->Update1();
        EXPECT_NE(s.bot->target, unreachable) << alerted;
        EXPECT_LE(Vec3::Distance(s.bot->target, s.bot->transform()->position()),
                  alerted ? 40.f : 20.f);
        // This matters for the alerted bot: its 40 m reach includes the platform, while 20 m from
        // near the origin does not.
        EXPECT_LT(s.bot->target.x, 25.f) << "the new destination is off the platform";
    }
}

TEST(AIControllerDecisionsTest, ARoamingBotLooksAroundOnArrivalThenHeadsNearThePlayer) {
    BotArenaOptions o;
    o.player = {0, 0, -55};
    BotArena a(o);
    a.player->GetComponent<Rigidbody>()->SetKinematic(true);
    AIController* bot = a.Release("Alpha", {0, 0, 50});
    WakeAll(a, {bot});
    ASSERT_TRUE(bot->Detected);
    bot->count = -1;
    bot->ahead = false;
    // One metre is within the 2 m arrival bound, so the next decision step counts as an arrival.
    bot->target = bot->transform()->position() + Vector3(1, 0, 0);
    bool lookedAround = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        a.RunFrames(1);
        const int look = bot->anim->GetInteger("look");
        lookedAround = lookedAround || look == 2;
        if (lookedAround && look == 0) break;
    }
    ASSERT_TRUE(lookedAround);
    EXPECT_EQ(bot->anim->GetInteger("look"), 0);
    // The old destination was about 105 m from the player, so one within 60 m must be newly drawn.
    EXPECT_LE(Vec3::Distance(bot->target, a.player->transform()->position()), 60.f);
    EXPECT_FALSE(bot->action);
}
