// The menu's ad manager: start-up, the unlock panel's wait and its outcomes, and what a
// destroyed or premium manager leaves alone.
#include <gtest/gtest.h>

#include "AdManagerFixture.h"
#include "engine/core/Instantiate.h"
#include "game/ads/PremiumSetting.h"
#include "support/LogCapture.h"

namespace {
// The tests stop one frame short of an expected change and then run that frame, which pins the
// change to it.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kKey = "Jacket3";
// The panel as each step leaves it ("panel, 1, 2, 3, error, close, noComplete").
constexpr const char* kOffer = "1100000";
constexpr const char* kWaiting = "1010000";
constexpr const char* kWaitingClosable = "1010010";
constexpr const char* kError = "1000110";
constexpr const char* kSuccess = "1001000";
constexpr const char* kNotCompleted = "1000001";
}  // namespace

TEST(AdManagerUnlockTest, TheWaitShowsTheCloseControlThenTheVideoOrTheError) {
    struct Case {
        double fill;
        float timeScale;
        double closeAt, outcomeAt;  // seconds after StartAd
        bool video;
    };
    // With a fill of 1 the close control comes after 1 s and the video after 2 s; with 0 the close
    // control takes 6 s and the error comes at 17 s. Each pair is repeated with timeScale 0 and
    // must keep the same times.
    const Case cases[] = {
        {1, 1, 1, 2, true},
        {1, 0, 1, 2, true},  // real time: the wait runs while the game stands still
        {0, 1, 6, 17, false},
        {0, 0, 6, 17, false},
    };
    for (const Case& c : cases) {
        AdManagerScene f;
        f.ads->settings.fill = c.fill;
        f.Build();
        // BuildAndLoad will not do here: it asserts that a video has loaded, which the fill 0
        // cases go without.
        f.RunFor(1.1);
        // Set after the load, so that game time stands still for the wait alone.
        f.rt.time().timeScale = c.timeScale;
        f.manager->ReqUnlockAd(kKey);
        EXPECT_EQ(f.Shown(), kOffer);
        f.manager->StartAd();
        EXPECT_EQ(f.Shown(), kWaiting);
        f.RunFor(c.closeAt - kFrame);
        EXPECT_EQ(f.Shown(), kWaiting) << "fill " << c.fill << " scale " << c.timeScale;
        f.RunFor(kFrame);
        EXPECT_EQ(f.Shown(), kWaitingClosable) << "fill " << c.fill << " scale " << c.timeScale;
        // The clock already stands at closeAt, so what is left is the difference, for example 17 -
        // 6 = 11 s, less the last frame.
        f.RunFor(c.outcomeAt - c.closeAt - kFrame);
        EXPECT_EQ(f.Shown(), kWaitingClosable);
        EXPECT_EQ(f.ads->showing(), SimulatedAdProvider::Showing::None);
        f.RunFor(kFrame);
        if (c.video) {
            EXPECT_EQ(f.ads->showing(), SimulatedAdProvider::Showing::RewardedVideo);
            EXPECT_EQ(f.Shown(), kWaitingClosable);
        } else {
            EXPECT_EQ(f.Shown(), kError) << "fill " << c.fill << " scale " << c.timeScale;
            // -1 is the default of StoredOnDisk and means that the key was not written.
            EXPECT_EQ(f.StoredOnDisk(kKey), -1);
        }
    }
}

TEST(AdManagerUnlockTest, TheVideosOutcomeDecidesTheUnlock) {
    using Order = SimulatedAdProvider::RewardOrder;
    struct Case {
        const char* name;
        Order order;
        bool closeEarly;
        const char* panel;
        bool unlocked;
    };
    // RewardedLast delivers the close before the reward, so a close without a reward must not
    // settle the outcome for good.
    const Case cases[] = {
        {"watched", Order::RewardedFirst, false, kSuccess, true},
        {"closed early", Order::RewardedFirst, true, kNotCompleted, false},
        {"closed, then rewarded", Order::RewardedLast, false, kSuccess, true},
    };
    for (const Case& c : cases) {
        AdManagerScene f;
        f.ads->settings.rewardOrder = c.order;
        f.BuildAndLoad();
        f.manager->ReqUnlockAd(kKey);
        f.manager->StartAd();
        f.RunFor(2.0);
        ASSERT_EQ(f.ads->showing(), SimulatedAdProvider::Showing::RewardedVideo) << c.name;
        EXPECT_FALSE(f.manager->Closed);
        // The video starts after the 2 s wait, so this closes it 2 s into playing, before its
        // reward.
        if (c.closeEarly) {
            f.RunFor(2.0);
            f.ads->CloseAd();
        }
        f.RunFor(5.0);
        EXPECT_EQ(f.Shown(), c.panel) << c.name;
        EXPECT_EQ(f.manager->CompleteAd, c.unlocked) << c.name;
        EXPECT_TRUE(f.manager->Closed) << c.name;
        // A missing key reads 0 here and -1 on disk, so an early close must leave the key
        // unwritten rather than store a 0.
        EXPECT_EQ(PlayerPrefs::GetInt(kKey), c.unlocked ? 1 : 0) << c.name;
        // Flushed at once: the file has it while the run goes on.
        EXPECT_EQ(f.StoredOnDisk(kKey), c.unlocked ? 1 : -1) << c.name;
    }
}

TEST_F(AdManagerTest, AFailedShowOnlySetsClosedAndSaysWhy) {
    // Loading still succeeds, as BuildAndLoad asserts; the failure comes when the video is to be
    // shown.
    ads->settings.showFailure = AdError{3, "the player cannot start"};
    BuildAndLoad();
    LogCapture log;
    manager->ReqUnlockAd(kKey);
    manager->StartAd();
    RunFor(2.0 - kFrame);
    EXPECT_FALSE(manager->Closed);
    RunFor(kFrame);  // the show fails at 2 s; the event comes at the end of that frame
    EXPECT_TRUE(manager->Closed);
    EXPECT_TRUE(log.Contains("code 3, the player cannot start"));
    RunFor(3.0);
    EXPECT_EQ(Shown(), kWaitingClosable);  // the panel stays on step 2
    EXPECT_FALSE(manager->CompleteAd);
}

TEST_F(AdManagerTest, EverySuccessOfTheSameInstanceWritesTheLastRequestsKey) {
    BuildAndLoad();
    for (int i = 0; i < 2; ++i) {
        // Removed from the file as well, so the 1 found at the end of the round must come from
        // this round's video.
        PlayerPrefs::DeleteKey(kKey);
        PlayerPrefs::Save();
        manager->ReqUnlockAd(kKey);
        manager->StartAd();
        RunFor(8.0);
        EXPECT_EQ(StoredOnDisk(kKey), 1) << "request " << i;
    }
    // A later video shown for any reason still pays into the last request.
    PlayerPrefs::DeleteKey(kKey);
    RunFor(1.0);
    manager->ShowRewerdVideo(1);
    RunFor(6.0);
    EXPECT_EQ(StoredOnDisk(kKey), 1);
    EXPECT_EQ(Shown(), kSuccess);
}

TEST_F(AdManagerTest, WithoutAnUnlockRequestAVideoOnlySetsClosed) {
    // Built with MainMenu off, which BuildAndLoad would turn on.
    Build(false);
    RunFor(1.1);
    manager->ShowRewerdVideo(1);
    EXPECT_FALSE(manager->Closed);
    RunFor(6.0);
    EXPECT_TRUE(manager->Closed);
    EXPECT_FALSE(manager->CompleteAd);
    EXPECT_FALSE(manager->CompleteInter);
    EXPECT_EQ(Shown(), "0000000");
}

TEST(AdManagerStartTest, TheDelayedStartFindsTheProfileLoadsAnInterstitialAndSetsTheBanner) {
    for (bool mainMenu : {true, false}) {
        AdManagerScene f;
        // A banner left by an earlier scene.
        f.ads->Init("5c0ffee42");
        f.ads->LoadBanner(AdSize::Banner(), AdPosition::Bottom);
        f.RunFor(1.0);
        ASSERT_TRUE(f.ads->bannerShown());
        f.Build(mainMenu);
        // The manager's start is delayed: playerData is still unset 2.9 s after Build and set by
        // 3.1 s. The banner that was already up then stays in the main menu and is gone in the
        // other scene.
        f.RunFor(2.9);
        EXPECT_FALSE(f.manager->playerData);
        f.RunFor(0.2);
        EXPECT_TRUE(f.manager->playerData);
        EXPECT_EQ(f.ads->bannerShown(), mainMenu) << "main menu " << mainMenu;
        f.RunFor(1.0);
        EXPECT_TRUE(f.ads->IsInterstitialReady());
    }
}

TEST_F(AdManagerTest, TheApplicationPauseReachesTheProvider) {
    BuildAndLoad();
    rt.SetPaused(true);
    EXPECT_TRUE(ads->paused());
    rt.SetPaused(false);
    EXPECT_FALSE(ads->paused());
}

TEST_F(AdManagerTest, TheHandlersLeaveWithTheManager) {
    BuildAndLoad();
    EXPECT_EQ(ads->listenerCount(), 1);
    manager->SetEnabled(false);
    EXPECT_EQ(ads->listenerCount(), 0);
    manager->SetEnabled(true);
    // A count of 1 rather than 2 shows that enabling again does not register the handlers twice.
    EXPECT_EQ(ads->listenerCount(), 1);

    manager->ReqUnlockAd(kKey);
    manager->StartAd();
    // This is one second past the start of the video, so the manager is destroyed while it plays.
    RunFor(3.0);
    ASSERT_EQ(ads->showing(), SimulatedAdProvider::Showing::RewardedVideo);
    Destroy(manager->gameObject());
    // The handlers are counted after a frame has run, which lets the destruction take effect.
    rt.RunFrame();
    EXPECT_EQ(ads->listenerCount(), 0);
    RunFor(6.0);  // the video ends with nobody listening
    EXPECT_EQ(ads->showing(), SimulatedAdProvider::Showing::None);
    // With no handler left, the panel keeps its last state and the reward is not stored.
    EXPECT_EQ(Shown(), kWaitingClosable);
    EXPECT_EQ(StoredOnDisk(kKey), -1);
}

TEST(AdManagerStartTest, ThePremiumEditionNeverReachesTheProvider) {
    // A bare Runtime, since AdManagerScene installs a simulated provider and would spoil the
    // checks for none.
    Runtime run;
    GameObject::Create("Edition")->AddComponent<PremiumSetting>()->isPremiumApp = true;
    GameObject* g = GameObject::Create("adManager");
    adManager* m = g->AddComponent<adManager>();
    m->MainMenu = true;
    // Five seconds at 60 frames each, well past the delayed start at about 3 s.
    run.RunFrames(5 * 60);
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(AdMediation::Find(run), nullptr);
    EXPECT_EQ(GameObject::Find("AdOverlays"), nullptr);  // no banner
    // Direct calls run even on a disabled component, so these methods must themselves hold back
    // from creating a provider.
    m->ShowRewerdVideo(0);
    m->ShowInterstitial();
    m->ReqReward();
    EXPECT_EQ(AdMediation::Find(run), nullptr);
}
