// The simulated provider: real-time loads and shows, the events at a video's end, show
// failures, the application pause and the application key.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "support/LogCapture.h"

using SimulatedAdProviderTest = AdsFixture;

// Every case has a Runtime of its own, so its clock starts at zero and the fixture's provider
// plays no part.
TEST_F(SimulatedAdProviderTest, ALoadTakesTheLoadDelayOfRealTimeAtAnyTimeScale) {
    struct Case {
        float delay, timeScale;
    };
    for (Case c : {Case{1, 1}, Case{1, 0}, Case{2.5f, 1}, Case{2.5f, 0}}) {
        Runtime run;
        SimulatedAdProvider* p = SimulatedAdProvider::Install(run);
        p->settings.loadDelay = c.delay;
        // At scale 0 a load counted in scaled time would never finish.
        run.time().timeScale = c.timeScale;
        p->Init(kKey);
        while (run.time().realtime + 1e-9 < c.delay - 0.02) run.RunFrame();
        // The loop stops at the first frame within 0.02 s of the delay: for 1 s that is frame 59
        // (0.983 s), for 2.5 s frame 149 (2.483 s). The two frames that follow step past the
        // delay.
        EXPECT_FALSE(p->IsRewardedVideoAvailable()) << c.delay << " s, scale " << c.timeScale;
        run.RunFrames(2);
        EXPECT_TRUE(p->IsRewardedVideoAvailable()) << c.delay << " s, scale " << c.timeScale;
    }
}

TEST_F(SimulatedAdProviderTest, AVideoWatchedToItsEndIsRewardedAndClosedInTheSetOrder) {
    using Order = SimulatedAdProvider::RewardOrder;
    struct Case {
        Order order;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {Order::RewardedFirst, {"unavailable", "opened", "rewarded:Level_Complete", "closed"}},
        {Order::RewardedLast, {"unavailable", "opened", "closed", "rewarded:Level_Complete"}},
    };
    // Both cases share one provider, which shows that the reward order can be changed after Init,
    // between two videos.
    for (const Case& c : cases) {
        heard.clear();
        ads->settings.rewardOrder = c.order;
        if (!ads->initialised()) ads->Init(kKey);
        // In the first case this second covers the load started by Init, in the next one the
        // reload that began when the previous video closed.
        RunFor(1.0);
        ASSERT_TRUE(ads->IsRewardedVideoAvailable());
        heard.clear();
        const double shown = Now();
        ads->ShowRewardedVideo("Level_Complete");
        EXPECT_EQ(ads->showing(), SimulatedAdProvider::Showing::RewardedVideo);
        // 299 frames, to 4.983 s. The next call runs two more, and the video ends on the first of
        // them, at 5.0 s, which is the time the listener notes.
        RunFor(4.98);
        EXPECT_EQ(ads->showing(), SimulatedAdProvider::Showing::RewardedVideo);
        RunFor(0.02);
        EXPECT_EQ(ads->showing(), SimulatedAdProvider::Showing::None);
        EXPECT_EQ(Names(), c.events);
        EXPECT_NEAR(TimeOf("closed") - shown, 5.0, 1e-6);
    }
}

TEST_F(SimulatedAdProviderTest, TheNextVideoLoadsWhenOneLeavesTheScreen) {
    InitAndLoad();
    ads->ShowRewardedVideo("Main_Menu");
    RunFor(2.0);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());  // nothing loads while it plays
    // CloseAd is called between frames, so the reload counts from the time of the last frame and
    // ends 60 frames later.
    const double closedAt = Now();
    ads->CloseAd();
    RunFor(1.0);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_EQ(Names(), (std::vector<std::string>{"unavailable", "opened", "closed", "available"}));
    EXPECT_NEAR(TimeOf("available") - closedAt, 1.0, 1e-6);
}

TEST_F(SimulatedAdProviderTest, AnInterstitialLoadsWhenAskedAndClosesAfterThreeSeconds) {
    ads->Init(kKey);
    // Twice the load delay: a rewarded video loads by itself after Init, an interstitial does not.
    RunFor(2.0);
    EXPECT_FALSE(ads->IsInterstitialReady());
    ads->LoadInterstitial();
    RunFor(1.0);
    ASSERT_TRUE(ads->IsInterstitialReady());
    heard.clear();
    const double shown = Now();
    ads->ShowInterstitial();
    // Readiness drops inside the call, while the opened event waits for the end of the frame.
    EXPECT_FALSE(ads->IsInterstitialReady());
    RunFor(3.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"interOpened", "interClosed"}));
    EXPECT_NEAR(TimeOf("interClosed") - shown, 3.0, 1e-6);
    RunFor(5.0);
    EXPECT_FALSE(ads->IsInterstitialReady());  // no reload of its own
}

// Each case brings a fresh provider into the state that blocks the show, then checks the reason
// given and that the failed call did not use up a loaded video.
TEST_F(SimulatedAdProviderTest, ShowsThatCannotStartFailWithTheirReason) {
    struct Case {
        const char* name;
        std::function<void(SimulatedAdProvider&)> before;  // runs with a video loaded
        std::string expected;
    };
    const Case cases[] = {
        {"configured failure",
         [](SimulatedAdProvider& p) {
             p.settings.showFailure = AdError{7, "renderer lost"};
         },
         "showFailed:7:renderer lost"},
        {"nothing loaded",
         [](SimulatedAdProvider& p) {
             // The show uses up the loaded video, and closing it starts a load of 1 s that cannot
             // finish before the show under test.
             p.ShowRewardedVideo("Main_Menu");
             p.CloseAd();  // the next video is still loading
         },
         "showFailed:520:no rewarded video is loaded"},
        {"another ad on screen", [](SimulatedAdProvider& p) { p.ShowRewardedVideo("Main_Menu"); },
         "showFailed:521:another ad is on screen"},
    };
    for (const Case& c : cases) {
        Runtime run;
        SimulatedAdProvider* p = SimulatedAdProvider::Install(run);
        std::vector<std::pair<double, std::string>> got;
        // Recorder stamps events with the fixture's clock, which stands still in this test, so
        // only the names in got mean anything.
        p->AddListener(Recorder(got));
        p->Init(kKey);
        while (run.time().realtime < 1.5) run.RunFrame();
        c.before(*p);
        // Read after the setup, because it is true only for the configured failure; in the other
        // two cases the setup has already used the video.
        const bool wasAvailable = p->IsRewardedVideoAvailable();
        p->ShowRewardedVideo("Main_Menu");
        // Events of the setup and of the failed show are delivered together here. The failure was
        // queued last, so it is at the back.
        run.RunFrame();
        ASSERT_FALSE(got.empty()) << c.name;
        EXPECT_EQ(got.back().second, c.expected) << c.name;
        EXPECT_EQ(p->IsRewardedVideoAvailable(), wasAvailable)
            << c.name << ": a failed show keeps what was loaded";
    }
}

TEST_F(SimulatedAdProviderTest, EventsArriveAtTheEndOfTheFrameNeverInsideTheCall) {
    InitAndLoad();
    // A handler that shows again from inside an event: its events wait for the next frame.
    ads->AddListener({.rewardedVideoOpened = [this] { ads->ShowInterstitial(); }});
    ads->ShowRewardedVideo("Main_Menu");
    // The show has only queued its events so far.
    EXPECT_TRUE(heard.empty());
    rt.RunFrame();
    // The second listener hears opened in this same frame and calls ShowInterstitial, but the
    // failure from that call is not in the list yet.
    EXPECT_EQ(Names(), (std::vector<std::string>{"unavailable", "opened"}));
    rt.RunFrame();
    // No interstitial was ever loaded, yet the reason is the ad on screen: that check comes before
    // the one for a loaded ad.
    EXPECT_EQ(Names().back(), "interShowFailed:521:another ad is on screen");
}

// Frames and real time go on during the pause; only the provider's own timers stand still, and
// they resume where they stopped.
TEST_F(SimulatedAdProviderTest, TheApplicationPauseStopsLoadsAndVideos) {
    ads->Init(kKey);
    RunFor(0.5);
    ads->OnApplicationPause(true);
    RunFor(3.0);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    ads->OnApplicationPause(false);
    // 0.5 s before the pause and 0.5 s now make up the 1 s load. A load that started over on
    // resume would not be ready here.
    RunFor(0.5);
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());

    ads->ShowRewardedVideo("Main_Menu");
    RunFor(2.0);
    ads->OnApplicationPause(true);
    RunFor(10.0);
    // 2 of the 5 s had played, and the 10 s of pause take nothing off the 3 s left.
    EXPECT_NEAR(ads->showRemaining(), 3.0, 1e-4);
    EXPECT_EQ(TimeOf("closed"), -1);
    ads->OnApplicationPause(false);
    const double resumed = Now();
    RunFor(3.0);
    EXPECT_NEAR(TimeOf("closed") - resumed, 3.0, 1e-6);
    EXPECT_NE(TimeOf("rewarded:Main_Menu"), -1);
}

TEST_F(SimulatedAdProviderTest, AMalformedKeyIsRefusedWithOneLineAndNoAdIsEverAvailable) {
    // The last four keys have the accepted length of nine, so the characters have to be checked as
    // well as the length.
    for (const char* key :
         {"", "5c0ffee4", "5c0ffee421", "5C0FFEE42", "5c0ffeeg2", "5c0 ffee4", "5c0ffee4\n"}) {
        LogCapture log;
        Runtime run;
        SimulatedAdProvider* p = SimulatedAdProvider::Install(run);
        std::vector<std::pair<double, std::string>> got;
        p->AddListener(Recorder(got));
        p->Init(key);
        p->LoadInterstitial();
        p->LoadBanner(AdSize::Banner(), AdPosition::Bottom);
        // 1800 frames are 30 s, with a new request in each, so neither waiting nor asking again
        // gets an ad.
        for (int i = 0; i < 30 * 60; ++i) {
            run.RunFrame();
            p->LoadRewardedVideo();
            ASSERT_FALSE(p->IsRewardedVideoAvailable()) << "key '" << key << "'";
        }
        EXPECT_FALSE(p->keyAccepted());
        EXPECT_FALSE(p->IsInterstitialReady());
        EXPECT_FALSE(p->bannerShown());
        EXPECT_EQ(p->overlayRoot(), nullptr);  // nothing was ever put on screen
        int errors = 0;
        for (auto& [level, line] : log.lines) {
            errors += level == LogLevel::Error;
            // An empty key would be found in every line, so the search makes sense only for the
            // others.
            if (*key) {
                EXPECT_EQ(line.find(key), std::string::npos) << "the key is never logged";
            }
        }
        // The refused requests of all 1800 frames add no error of their own to the one for the
        // key.
        EXPECT_EQ(errors, 1) << "key '" << key << "'";
        EXPECT_TRUE(log.Contains("application key is malformed"));
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[1].second,
                  "interLoadFailed:508:the provider is not initialised with a valid key");
    }
}

TEST_F(SimulatedAdProviderTest, TheBuildsKeyIsAcceptedAndNeverLogged) {
    // Installed before ValidateIntegration, so that its output is searched for the key along with
    // that of Init.
    LogCapture log;
    ads->ValidateIntegration();
    ads->Init(kKey);
    RunFor(1.0);
    EXPECT_TRUE(ads->keyAccepted());
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(log.Contains(kKey));
    EXPECT_TRUE(log.Contains("simulated provider initialised"));
}

TEST_F(SimulatedAdProviderTest, AdsAskedForBeforeInitNeverLoad) {
    LogCapture log;
    ads->LoadRewardedVideo();
    ads->LoadInterstitial();
    RunFor(2.0);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    // The two kinds answer differently: a rewarded request reports that nothing is available, an
    // interstitial request fails with a code and a reason.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{
                  "unavailable",
                  "interLoadFailed:508:the provider is not initialised with a valid key"}));
    EXPECT_EQ(log.lines.size(), 1u);  // one warning for both
}
