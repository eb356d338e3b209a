#pragma once
// SimulatedAdProvider: an ad provider that never leaves the machine. Its ads are
// full-screen overlays (AdOverlays) that can be watched to the end or closed, and its
// fill is a setting, so tests and offline runs see every path of a real provider.
//
// Loads take loadDelay; rewarded videos and interstitials run for their lengths. All of
// it counts real time, so it goes on while the game's time scale is 0, and stands still
// while the application is paused (OnApplicationPause). A rewarded video loads at Init and
// again whenever one leaves the screen; interstitials and banners load when asked.
// Load request n (0-based, counted per kind of ad) finds an ad iff
// floor((n + 1) * fill) > floor(n * fill), so fill 0.5 fills every second request.
// Without Init, or after Init with a malformed key, no load ever finds an ad.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ads/AdMediation.h"
#include "engine/ads/AdOverlays.h"

class SimulatedAdProvider : public AdMediation {
  public:
    enum class RewardOrder { RewardedFirst, RewardedLast };
    struct Settings {
        double fill = 1;                     // share of load requests that find an ad, 0..1
        float loadDelay = 1;                 // seconds of real time
        float rewardedVideoLength = 5;       // seconds of real time
        float interstitialLength = 3;        // seconds of real time
        std::optional<AdError> showFailure;  // set: every show fails with this error
        // At a video's end: the rewarded event before the closed one, or after it.
        RewardOrder rewardOrder = RewardOrder::RewardedFirst;
    };
    enum class Showing { None, RewardedVideo, Interstitial };

    explicit SimulatedAdProvider(Runtime& rt);

    // Adds the provider to rt (once; later calls return it); null when rt already has
    // another kind of provider.
    static SimulatedAdProvider* Install(Runtime& rt);
    // Whether load request n (0-based) finds an ad at this fill (clamped to 0..1).
    static bool Fills(double fill, uint64_t n);

    Settings settings;

    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return rewarded_.ready; }
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadBanner(AdSize size, AdPosition position) override;
    void DestroyBanner() override;
    void OnApplicationPause(bool paused) override;

    bool initialised() const { return initialised_; }
    bool keyAccepted() const { return keyAccepted_; }
    bool paused() const { return paused_; }
    Showing showing() const { return show_.kind; }
    // Seconds of real time left of the ad on screen (0 without one).
    float showRemaining();
    bool bannerShown() const { return banner_.ready; }
    // The overlays' root object, or null before anything was shown.
    GameObject* overlayRoot() const { return overlays_.root(); }

    // What the overlay's controls do: close the ad on screen early; click it or the banner.
    void CloseAd();
    void ClickAd();
    void ClickBanner();

    // Finishes loads and shows that are due, then delivers the queued events.
    void EndOfFrame() override;

  private:
    struct Slot {
        bool ready = false;  // loaded (a banner: on screen)
        bool loading = false;
        bool loadFills = false;  // what the running load will find
        double loadDoneAt = 0;   // provider clock
        uint64_t requests = 0;   // load requests that reached the network, for the fill rule
    };
    struct Show {
        Showing kind = Showing::None;
        std::string placement;
        double endsAt = 0;  // provider clock
        float length = 0;
    };

    // Real seconds the provider has been running unpaused, as of this frame.
    double Now();
    void StartLoad(Slot& slot);
    bool LoadDue(Slot& slot, double now);
    void FinishLoads(double now);
    AdError LoadError() const;
    // Why a show of an ad in slot cannot start, or nothing when it can.
    std::optional<AdError> ShowProblem(const Slot& slot, const char* what) const;
    void BeginShow(Showing kind, const std::string& placement, float length);
    void EndShow(bool watchedToEnd);

    Runtime& rt_;
    AdOverlays overlays_;
    bool initialised_ = false;
    bool keyAccepted_ = false;
    bool warnedUninitialised_ = false;
    bool paused_ = false;
    double clock_ = 0;
    double lastRealtime_ = 0;
    Slot rewarded_, interstitial_, banner_;
    AdSize bannerSize_ = AdSize::Banner();
    AdPosition bannerPosition_ = AdPosition::Bottom;
    Show show_;
};
