// The match's ads: an interstitial after a loss, a rewarded video after a win, through the
// ad manager on a child of the match controller.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/ads/SimulatedAdProvider.h"
#include "engine/core/Instantiate.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"

namespace {
using Showing = SimulatedAdProvider::Showing;

struct MatchAdsFixture : MatchFixture {
    SimulatedAdProvider* ads = SimulatedAdProvider::Install(rt);
    adManager* manager = nullptr;
    std::vector<std::string> rewardedPlacements;

    MatchAdsFixture() {
        // The standard edition whatever the build.
        GameObject::Create("Edition")->AddComponent<PremiumSetting>()->isPremiumApp = false;
        manager = GameObject::Create("adManager", gc->transform())->AddComponent<adManager>();
        AdListener l;
        l.rewardedVideoRewarded = [this](const std::string& p) { rewardedPlacements.push_back(p); };
        ads->AddListener(std::move(l));
    }
    // Every bot released, then gone: the win starts.
    void WinAfterTheReleases() {
        RunUntil(12.f);
        for (int k = 0; k < 12; ++k) {
            while (!gc->enemy.empty()) StartDying(0);
            RunFor(11.f);
        }
        for (int i = group->transform()->childCount() - 1; i >= 0; --i)
            Destroy(group->transform()->GetChild(i)->gameObject());
        rt.RunFrames(6);
        ASSERT_FALSE(gc->enemyAlive);
    }
};
}  // namespace

TEST(MatchAdsTest, ALossShowsTheInterstitialOneSecondLater) {
    MatchAdsFixture m;
    m.RunUntil(12.f);
    ASSERT_TRUE(m.ads->IsInterstitialReady());  // loaded 3 s after the start
    m.player->Health = -1;
    m.RunFor(0.9f);
    EXPECT_EQ(m.ads->showing(), Showing::None);
    m.RunFor(0.2f);
    EXPECT_EQ(m.ads->showing(), Showing::Interstitial);
    EXPECT_FALSE(m.manager->Closed);
    m.RunFor(3.f);
    EXPECT_EQ(m.ads->showing(), Showing::None);
    ASSERT_EQ(m.Of(MatchEventType::MatchEnd).size(), 1u);
    EXPECT_EQ(m.Of(MatchEventType::MatchEnd)[0].result, "lose");
}

TEST(MatchAdsTest, AWinShowsARewardedVideoThatPaysNothingExtra) {
    MatchAdsFixture m;
    m.WinAfterTheReleases();
    m.RunFor(2.9f);
    EXPECT_EQ(m.ads->showing(), Showing::None);
    m.RunFor(0.2f);
    EXPECT_EQ(m.ads->showing(), Showing::RewardedVideo);
    m.RunFor(5.f);
    EXPECT_EQ(m.rewardedPlacements, (std::vector<std::string>{"Main_Menu"}));
    // The match's manager never had an unlock request: the video only sets Closed.
    EXPECT_TRUE(m.manager->Closed);
    EXPECT_FALSE(m.manager->CompleteAd);
    auto end = m.Of(MatchEventType::MatchEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].result, "win");
    EXPECT_EQ(end[0].ad, 0);
}
