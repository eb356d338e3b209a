// Which load requests find an ad: request n is filled iff floor((n+1) fill) > floor(n fill).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AdsFixture.h"

TEST(AdFillRuleTest, WhichRequestsFindAnAd) {
    struct Case {
        double fill;
        const char* firstTen;  // '1': request n filled
    };
    const Case cases[] = {
        {1.0, "1111111111"},  {0.0, "0000000000"},  {0.5, "0101010101"},
        {0.25, "0001000100"}, {0.3, "0001001001"},  {0.9, "0111111111"},
        {1.5, "1111111111"},  {-2.0, "0000000000"}, {std::nan(""), "0000000000"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (uint64_t n = 0; n < 10; ++n) got += SimulatedAdProvider::Fills(c.fill, n) ? '1' : '0';
        EXPECT_EQ(got, c.firstTen) << "fill " << c.fill;
    }
}

using AdFillTest = AdsFixture;

TEST_F(AdFillTest, EachKindOfAdCountsItsOwnRequests) {
    ads->settings.fill = 0.5;
    ads->Init(kKey);  // the first rewarded request: not filled
    ads->LoadInterstitial();
    RunFor(1.0);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(ads->IsInterstitialReady());
    ads->LoadRewardedVideo();
    ads->LoadInterstitial();
    RunFor(1.0);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_EQ(Names(), (std::vector<std::string>{"unavailable",
                                                 "interLoadFailed:509:no ad filled the request",
                                                 "available", "interReady"}));
}

TEST_F(AdFillTest, ALoadAlreadyRunningOrDoneIsNotASecondRequest) {
    ads->settings.fill = 0.5;
    ads->Init(kKey);
    ads->LoadRewardedVideo();  // joins the running load: still request 0
    RunFor(1.0);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    ads->LoadRewardedVideo();  // request 1
    RunFor(1.0);
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ads->LoadRewardedVideo();  // a loaded video is kept: nothing asked
    RunFor(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"unavailable", "available"}));
}
