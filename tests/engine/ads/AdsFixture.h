#pragma once
// A run with the UI service and the simulated ad provider, and a listener that writes down
// what it hears with the real time of the frame it heard it in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ads/SimulatedAdProvider.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

struct AdsFixture : ::testing::Test {
    static constexpr const char* kKey = "5c0ffee42";

    Runtime rt;
    UISystem* ui = UISystem::Install(rt);
    SimulatedAdProvider* ads = SimulatedAdProvider::Install(rt);
    std::vector<std::pair<double, std::string>> heard;
    int listener = ads->AddListener(Recorder(heard));

    // Writes each event into out as "opened", "rewarded:Main_Menu", "showFailed:7:text", ...
    AdListener Recorder(std::vector<std::pair<double, std::string>>& out) {
        auto note = [this, &out](std::string what) {
            out.emplace_back(rt.time().realtime, std::move(what));
        };
        auto error = [](const char* what, const AdError& e) {
            return std::string(what) + ":" + std::to_string(e.code) + ":" + e.description;
        };
        AdListener l;
        l.rewardedVideoOpened = [note] { note("opened"); };
        l.rewardedVideoClosed = [note] { note("closed"); };
        l.rewardedVideoAvailabilityChanged = [note](bool a) {
            note(a ? "available" : "unavailable");
        };
        l.rewardedVideoShowFailed = [note, error](const AdError& e) {
            note(error("showFailed", e));
        };
        l.rewardedVideoRewarded = [note](const std::string& p) { note("rewarded:" + p); };
        l.rewardedVideoClicked = [note](const std::string& p) { note("clicked:" + p); };
        l.interstitialReady = [note] { note("interReady"); };
        l.interstitialLoadFailed = [note, error](const AdError& e) {
            note(error("interLoadFailed", e));
        };
        l.interstitialOpened = [note] { note("interOpened"); };
        l.interstitialClosed = [note] { note("interClosed"); };
        l.interstitialShowFailed = [note, error](const AdError& e) {
            note(error("interShowFailed", e));
        };
        l.interstitialClicked = [note] { note("interClicked"); };
        l.bannerLoaded = [note] { note("bannerLoaded"); };
        l.bannerLoadFailed = [note, error](const AdError& e) {
            note(error("bannerLoadFailed", e));
        };
        l.bannerClicked = [note] { note("bannerClicked"); };
        return l;
    }

    double Now() { return rt.time().realtime; }
    // Frames until `seconds` more of real time have passed.
    void RunFor(double seconds) {
        const double end = Now() + seconds;
        while (Now() + 1e-9 < end) rt.RunFrame();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [t, what] : heard) out.push_back(what);
        return out;
    }
    // Real time of the first event named what, or -1.
    double TimeOf(const std::string& what) const {
        for (auto& [t, w] : heard)
            if (w == what) return t;
        return -1;
    }
    // Init, then frames until the first rewarded video is loaded (1 s).
    void InitAndLoad() {
        ads->Init(kKey);
        RunFor(1.0);
        ASSERT_TRUE(ads->IsRewardedVideoAvailable());
        heard.clear();
    }
};
