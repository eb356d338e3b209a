// Timed sequences: waits on game and real time, fixed steps, conditions, nesting and
// their lifetime.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
// Runs coroutines of a Host component on a Runtime and reads the counters they raise.
// StartSequence carries a sequence to its first unmet wait; running frames then resumes it. The
// endless loops count how often a wait has ended, while other sequences write through references
// to a test's locals, which must live as long as frames are run. Time scale, disabling,
// deactivation and destruction are varied to show which of them halt or end a sequence.
class Host : public Behaviour {
    ZF_COMPONENT(Host)
  public:
    int steps = 0;
    Sequence Ticker(float interval, bool realtime) {
        for (;;) {
            if (realtime)
                co_await WaitRealtime(interval);
            else
                co_await Wait(interval);
            ++steps;
        }
    }
    Sequence Child(int& out) {
        co_await Wait(0.5f);
        out = 7;
    }
    Sequence Parent(int& child, int& after) {
        co_await Child(child);
        after = child + 1;
    }
    Sequence FixedCounter(int& n) {
        for (;;) {
            co_await WaitFixed();
            ++n;
        }
    }
    Sequence Until(bool& flag, int& n) {
        // The condition reads flag through a reference, so a change made by the test between
        // frames is seen at a later check.
        co_await WaitUntil([&] { return flag; });
        ++n;
    }
    Sequence FirstStepAtOnce(int& n) {
        ++n;
        co_await NextFrame();
        ++n;
    }
};

struct SequenceTest : ::testing::Test {
    Runtime rt;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};
}  // namespace

TEST_F(SequenceTest, FirstStepRunsAtOnceAndNextFrameWaitsAFrame) {
    int n = 0;
    host->StartSequence(host->FirstStepAtOnce(n));
    EXPECT_EQ(n, 1);
    rt.RunFrame();
    EXPECT_EQ(n, 2);
}

TEST_F(SequenceTest, TimeScaleZeroHaltsGameTimeWaitsButNotRealTimeWaits) {
    Host* real = GameObject::Create("real")->AddComponent<Host>();
    host->StartSequence(host->Ticker(1.f, false));
    real->StartSequence(real->Ticker(1.f, true));
    // Just past two whole 1 s waits, so frame rounding cannot hide the second tick.
    rt.RunSeconds(2.05);
    EXPECT_EQ(host->steps, 2);
    EXPECT_EQ(real->steps, 2);
    Time::SetTimeScale(0.f);
    for (int i = 0; i < 180; ++i) rt.RunFrame();  // 3 real seconds
    EXPECT_EQ(host->steps, 2);
    // 2.05 s and 3 s more make 5.05 s of real time: ticks at 3, 4 and 5 join the first two.
    EXPECT_EQ(real->steps, 5);
}

TEST_F(SequenceTest, WaitFixedResumesOncePerPhysicsStep) {
    int n = 0;
    host->StartSequence(host->FixedCounter(n));
    rt.RunSeconds(1.0);
    // 50 steps in a second, give or take one for how frames and steps line up.
    EXPECT_NEAR(n, 50, 1);
    Time::SetTimeScale(0.f);
    rt.RunFrames(30);
    EXPECT_NEAR(n, 50, 1);
}

TEST_F(SequenceTest, AwaitingAnotherSequenceWaitsForItsEnd) {
    int child = 0, after = 0;
    host->StartSequence(host->Parent(child, after));
    rt.RunSeconds(0.3);
    EXPECT_EQ(after, 0);
    // 0.3 s fell short of the child's 0.5 s wait; 0.7 s in all passes it.
    rt.RunSeconds(0.4);
    EXPECT_EQ(child, 7);
    EXPECT_EQ(after, 8);
}

TEST_F(SequenceTest, WaitUntilDoesNotWaitWhenTheConditionAlreadyHolds) {
    bool flag = true;
    int n = 0;
    host->StartSequence(host->Until(flag, n));
    // No frame has run yet: the count rose inside StartSequence because the wait did not suspend.
    EXPECT_EQ(n, 1);
    flag = false;
    host->StartSequence(host->Until(flag, n));
    rt.RunFrames(3);
    EXPECT_EQ(n, 1);
    flag = true;
    rt.RunFrame();
    EXPECT_EQ(n, 2);
}

TEST_F(SequenceTest, DisablingTheComponentKeepsItsSequencesRunning) {
    host->StartSequence(host->Ticker(0.1f, false));
    host->SetEnabled(false);
    rt.RunSeconds(0.55);
    // 0.55 s holds five waits of 0.1 s and half of a sixth.
    EXPECT_EQ(host->steps, 5);
}

TEST_F(SequenceTest, SequencesEndWithTheirObjectOrOnStop) {
    host->StartSequence(host->Ticker(0.1f, false));
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartSequence(other->Ticker(0.1f, false));
    rt.RunSeconds(0.25);
    // The object lives on until a frame ends, so the live count is read after more frames.
    Destroy(host->gameObject());
    other->StopAllSequences();
    int before = other->steps;
    rt.RunSeconds(0.5);
    EXPECT_EQ(other->steps, before);
    EXPECT_EQ(rt.liveSequenceCount(), 0u);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequences) {
    host->StartSequence(host->Ticker(0.1f, false));
    rt.RunSeconds(0.15);
    host->gameObject()->SetActive(false);
    rt.RunSeconds(0.5);
    EXPECT_EQ(host->steps, 1);
    EXPECT_EQ(rt.liveSequenceCount(), 0u);
}
