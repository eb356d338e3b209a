// Match-event listeners belong to the run they subscribed in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/match/MatchEvents.h"
#include "support/LogCapture.h"

// The weak pointer watches state that the listener captured by value, so it expires only when the
// listener itself is destroyed. That tells a dropped listener from one that is merely no longer
// called.
TEST(MatchEventsTest, AListenerEndsWithItsRun) {
    auto heard = std::make_shared<std::vector<int>>();
    std::weak_ptr<std::vector<int>> firstRunsState = heard;
    {
        Runtime first;
        MatchEvents::Subscribe([heard](const MatchEvent& e) { heard->push_back(e.count); });
        MatchEvents::Publish({.type = MatchEventType::MatchStart, .count = 1});
        EXPECT_TRUE(MatchEvents::HasListeners());
        heard.reset();  // only the listener keeps it now
        EXPECT_FALSE(firstRunsState.expired());
        // Left subscribed on purpose.
    }
    EXPECT_TRUE(firstRunsState.expired()) << "the run's end drops its listeners";

    Runtime second;
    EXPECT_FALSE(MatchEvents::HasListeners());
    std::vector<int> secondHeard;
    const int id = MatchEvents::Subscribe(
        [&secondHeard](const MatchEvent& e) { secondHeard.push_back(e.count); });
    // 0 is what a refused subscription returns, as the next test checks, so a real id has to
    // differ from it.
    EXPECT_NE(id, 0);
    MatchEvents::Publish({.type = MatchEventType::MatchStart, .count = 2});
    EXPECT_EQ(secondHeard, std::vector<int>{2});
    MatchEvents::Unsubscribe(id);
    EXPECT_FALSE(MatchEvents::HasListeners());
}

TEST(MatchEventsTest, WithoutARunNothingIsDelivered) {
    // Precondition: a runtime still alive here would accept the subscription and void the test.
    ASSERT_FALSE(Runtime::hasCurrent());
    LogCapture log;
    int calls = 0;
    EXPECT_EQ(MatchEvents::Subscribe([&calls](const MatchEvent&) { ++calls; }), 0);
    EXPECT_TRUE(log.Contains("no run"));
    EXPECT_FALSE(MatchEvents::HasListeners());
    MatchEvents::Publish({.type = MatchEventType::MatchStart});
    // No listener was accepted, so this id belongs to nobody; the call has to be harmless without
    // a run.
    MatchEvents::Unsubscribe(1);
    EXPECT_EQ(calls, 0);
    // A run started afterwards does not pick the refused listener up.
    Runtime rt;
    MatchEvents::Publish({.type = MatchEventType::MatchStart});
    EXPECT_EQ(calls, 0);
}

TEST(MatchEventsTest, AListenerMayUnsubscribeWhileEventsAreDelivered) {
    Runtime rt;
    std::vector<int> order;
    int first = 0;
    // The capture is by reference because first is still 0 when the lambda is made. It is read at
    // delivery, after the assignment; a copy would unsubscribe 0.
    first = MatchEvents::Subscribe([&](const MatchEvent&) {
        order.push_back(1);
        MatchEvents::Unsubscribe(first);
    });
    MatchEvents::Subscribe([&](const MatchEvent&) { order.push_back(2); });
    MatchEvents::Publish({});
    MatchEvents::Publish({});
    // The first publish gives 1 then 2, so removing a listener mid-delivery must not skip the next
    // one. The second publish reaches only the remaining listener.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}
