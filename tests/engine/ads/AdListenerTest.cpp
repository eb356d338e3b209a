// Listeners: a removed listener hears nothing more, also of events queued before it left,
// whoever removes it and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/ads/AdEventQueue.h"

namespace {
// Builds a listener that writes who into out and then runs the optional step, through which a test
// acts on the queue in the middle of a delivery. The handler keeps a reference to out, so out has
// to outlive each delivery.
AdListener Opened(std::vector<std::string>& out, const std::string& who,
                  std::function<void()> then = nullptr) {
    AdListener l;
    l.rewardedVideoOpened = [&out, who, then] {
        out.push_back(who);
        // Calling an empty std::function throws, so listeners without a step need this check.
        if (then) then();
    };
    return l;
}
const AdEvent kOpened{.type = AdEventType::RewardedVideoOpened};
}  // namespace

TEST(AdListenerTest, AListenerRemovedBeforeDeliveryMissesWhatWasQueued) {
    AdEventQueue q;
    std::vector<std::string> heard;
    const int a = q.AddListener(Opened(heard, "a"));
    q.AddListener(Opened(heard, "b"));
    q.Post(kOpened);
    q.RemoveListener(a);
    q.Deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    EXPECT_EQ(q.listenerCount(), 1);
}

TEST(AdListenerTest, RemovalsInsideAHandlerTakeEffectAtOnce) {
    struct Case {
        const char* name;
        bool removeSelf;  // a removes itself, else it removes b (registered after it)
        std::vector<std::string> heard;
    };
    // With two events queued, "self" gives a, b for the first and only b for the second. With
    // "other", a removes b before b's turn in the first event, so only a hears both; its second
    // removal names an id that is already gone.
    for (const Case& c : {Case{"self", true, {"a", "b", "b"}}, Case{"other", false, {"a", "a"}}}) {
        AdEventQueue q;
        std::vector<std::string> heard;
        // Declared ahead of the handler, which captures them by reference: the ids are known only
        // once AddListener has returned.
        int a = 0, b = 0;
        a = q.AddListener(Opened(heard, "a", [&] { q.RemoveListener(c.removeSelf ? a : b); }));
        b = q.AddListener(Opened(heard, "b"));
        q.Post(kOpened);
        q.Post(kOpened);
        q.Deliver();
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(q.listenerCount(), 1) << c.name;
    }
}

TEST(AdListenerTest, EventsPostedByAHandlerWaitForTheNextDelivery) {
    AdEventQueue q;
    std::vector<std::string> heard;
    q.AddListener(Opened(heard, "a", [&] { q.Post(kOpened); }));
    q.Post(kOpened);
    q.Deliver();
    // The handler posts one event for each it hears, so a delivery that also took new events would
    // never end. Here one is heard and one waits, until the second delivery brings the total to
    // two.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(q.pending(), 1u);
    q.Deliver();
    EXPECT_EQ(heard.size(), 2u);
}

TEST(AdListenerTest, UnknownIdsAreIgnored) {
    AdEventQueue q;
    std::vector<std::string> heard;
    q.AddListener(Opened(heard, "a"));
    q.RemoveListener(0);
    q.RemoveListener(42);
    q.Post(kOpened);
    q.Deliver();
    EXPECT_EQ(heard.size(), 1u);
}

using AdProviderListenerTest = AdsFixture;

TEST_F(AdProviderListenerTest, ARemovedListenerHearsNothingOfAVideoAlreadyPlaying) {
    InitAndLoad();
    std::vector<std::pair<double, std::string>> other;
    const int id = ads->AddListener(Recorder(other));
    ads->ShowRewardedVideo("Main_Menu");  // "opened" is queued for both
    ads->RemoveListener(id);
    RunFor(6.0);
    // The five names show that the fixture's own listener went on hearing the video to its end, so
    // the silence here comes from the removal and not from a lack of events.
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(Names().size(), 5u);  // unavailable, opened, rewarded, closed, available
}
