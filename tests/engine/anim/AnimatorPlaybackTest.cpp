// What a playing state produces: events, curve-driven parameters, damped floats and
// root-motion velocity.
#include "AnimatorFixture.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"

namespace {
// Feeds exact time steps to a controller with a looping Run and a one-shot Reload, then reads back
// what the states produced: calls noted by EventRecorder, parameter values and velocity. Event and
// curve times are fractions of a state's length, so 0.5 means 0.5 s in Run but 1 s in Reload.
// SetUp builds the whole controller before Attach hands it to the animator. Run is added first and
// is the state a test starts in.
struct PlaybackTest : AnimatorFixture {
    void SetUp() override {
        ctrl->AddFloat("Speed");
        ctrl->AddFloat("pos");
        ctrl->AddTrigger("Reload");
        int l = ctrl->AddLayer("Base Layer");
        MessageArg heal;
        heal.intValue = 25;
        ctrl->AddState(l, "Run").Length(1).Event(0.5f, "footstep").Velocity("Speed", 1.f);
        ctrl->AddState(l, "Reload")
            .Length(2)
            .Loop(false)
            .Event(0.f, "StartReloadWeapon")
            .Event(0.9f, "EndReloadWeapon")
            .Event(0.5f, "addHealth", heal)
            .Curve("pos", AnimationCurve{{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}});
        ctrl->AddTransition(l, "Run", "Reload").If("Reload").Duration(0.f);
        Attach();
    }
};
}  // namespace

TEST_F(PlaybackTest, LoopingEventFiresOncePerLoop) {
    struct Case {
        const char* what;
        float dt;
        int passes;
        int expected;
    };
    // Run's event sits at 0.5 of a 1 s loop.
    const Case cases[] = {
        {"small frames over one point", 0.02f, 30, 1},     // 0.6 s
        {"small frames over three loops", 0.02f, 150, 3},  // 3.0 s: 0.5, 1.5, 2.5
        {"one frame jumping over the point", 0.8f, 1, 1},
        {"frames that land exactly on it", 0.25f, 2, 1},
        {"one frame over two loops", 2.2f, 1, 2},  // 0.5 and 1.5
        {"not reached", 0.1f, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts Run back to its start, so that no case inherits time from the one before.
        anim->Play("Run", 0, 0.f);
        rec->calls.clear();
        Passes(c.passes, c.dt);
        EXPECT_EQ(rec->Count("footstep"), c.expected);
    }
}

TEST_F(PlaybackTest, OneShotEventsFireOnceAtTheirTimeWithTheirArgument) {
    anim->SetTrigger("Reload");
    // The zero-length transition completes in this pass, but Reload has not advanced yet. The next
    // 0.02 s take it to 0.01 of its 2 s.
    Pass(0.02f);
    ASSERT_TRUE(Current(0, "Reload"));
    Pass(0.02f);  // first advance of the new state: the event at 0 fires
    EXPECT_EQ(rec->Count("StartReloadWeapon"), 1);
    EXPECT_EQ(rec->Count("addHealth"), 0);
    Pass(1.f);  // to 0.51
    EXPECT_EQ(rec->Count("addHealth"), 1);
    // addHealth was the last event to fire, so the last argument is the one set up in heal.
    EXPECT_EQ(rec->args.back().intValue, 25);
    EXPECT_EQ(rec->Count("EndReloadWeapon"), 0);
    Pass(3.f);  // far past the end: the rest fires once, nothing repeats
    Pass(3.f);
    EXPECT_EQ(rec->Count("StartReloadWeapon"), 1);
    EXPECT_EQ(rec->Count("addHealth"), 1);
    EXPECT_EQ(rec->Count("EndReloadWeapon"), 1);
    // A state that does not loop keeps counting after its end: 0.51 and twice 1.5 give 3.51.
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}

TEST_F(PlaybackTest, EventsWithoutReceiverAreLoggedNotFatal) {
    LogCapture log;
    // A disabled component receives no animation events, which leaves the object without a
    // receiver.
    rec->SetEnabled(false);
    anim->Play("Run", 0, 0.4f);
    Pass(0.2f);
    Pass(1.f);
    EXPECT_TRUE(rec->calls.empty());
    int lines = 0;
    for (auto& [level, line] : log.lines)
        lines += line.find("'footstep' has no receiver") != std::string::npos;
    // Run goes from 0.4 to 0.6 and then to 1.6, passing the event twice, but the missing receiver
    // is logged once.
    EXPECT_EQ(lines, 1);
}

TEST_F(PlaybackTest, CurveDrivesItsParameter) {
    anim->Play("Reload", 0, 0.f);
    struct Sample {
        float dt;
        float pos;
    };
    // Reload lasts 2 s; pos rises to 1 at half way and falls back.
    const Sample samples[] = {{0.5f, 0.5f}, {0.5f, 1.f}, {0.5f, 0.5f}, {0.5f, 0.f}, {1.f, 0.f}};
    // The first four steps stand at 0.25, 0.5, 0.75 and 1 of the state. The last goes to 1.5 and
    // must hold the end value 0; wrapping round to 0.5 would give 1.
    for (const Sample& s : samples) {
        Pass(s.dt);
        EXPECT_NEAR(anim->GetFloat("pos"), s.pos, 1e-4f);
    }
}

TEST_F(PlaybackTest, DampedFloatApproachesItsTargetSmoothly) {
    float prev = 0.f;
    for (int i = 0; i < 6; ++i) {
        // Damping advances by the time step passed to each call, so no animation pass is needed
        // between them.
        anim->SetFloat("Speed", 4.f, 0.1f, 0.02f);
        float v = anim->GetFloat("Speed");
        EXPECT_GT(v, prev);
        EXPECT_LT(v, 4.f);
        prev = v;
    }
    // 1.2 s more, twelve times the damp time, closes nearly all of the gap.
    for (int i = 0; i < 60; ++i) anim->SetFloat("Speed", 4.f, 0.1f, 0.02f);
    EXPECT_NEAR(anim->GetFloat("Speed"), 4.f, 0.01f);
    // An undamped set replaces the value at once; zero damp time does too.
    anim->SetFloat("Speed", 1.f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.f);
    anim->SetFloat("Speed", 3.f, 0.f, 0.02f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 3.f);
}

TEST_F(PlaybackTest, RootMotionScalesWithSpeedAndMovesTheObject) {
    // The turn maps local +Z to world +X, so the same speed shows in z of localVelocity and in x
    // of velocity.
    go->transform()->SetRotation(Quat::Euler(0, 90, 0));  // facing +X
    for (float speed : {0.f, 1.f, 2.5f}) {
        anim->SetFloat("Speed", speed);
        Pass(0.02f);
        EXPECT_NEAR(Vec3::Magnitude(anim->velocity()), speed, 1e-4f);
        EXPECT_NEAR(anim->localVelocity().z, speed, 1e-4f);
    }
    EXPECT_NEAR(anim->velocity().x, 2.5f, 1e-4f);
    // Velocity is reported even while applyRootMotion is off; only the movement is left out.
    EXPECT_EQ(go->transform()->position(), Vector3(0));  // not applied by default

    anim->applyRootMotion = true;
    anim->SetFloat("Speed", 2.f);
    // 50 passes of 0.02 s are 1 s, which at speed 2 moves the object 2 units along X.
    Passes(50, 0.02f);
    EXPECT_NEAR(go->transform()->position().x, 2.f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().z, 0.f, 1e-3f);
}
