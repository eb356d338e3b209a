/*
 * Simulates an ad network with three load slots and at most one running show, both timed by a
 * clock that stops while paused. Requests, show calls and clicks change state at once but only
 * queue their events. EndOfFrame then finishes due loads, ends or updates the show, and delivers
 * the queue last, so handlers see settled state. A slot's outcome is fixed when its load starts,
 * and its ready flag is spent when a full-screen show begins.
 */
#include "engine/ads/SimulatedAdProvider.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ads/AdAppKey.h"
#include "engine/core/Debug.h"

namespace {
// Clock sums of frame lengths: a deadline on a frame boundary must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// lastRealtime_ starts at the present real time, so the first Now() counts only the time since
// construction, not the whole run before it.
SimulatedAdProvider::SimulatedAdProvider(Runtime& rt)
    : rt_(rt),
      overlays_({[this] { CloseAd(); }, [this] { ClickAd(); }, [this] { ClickBanner(); }}),
      lastRealtime_(rt.time().realtime) {}

SimulatedAdProvider* SimulatedAdProvider::Install(Runtime& rt) {
    if (AdMediation* m = Find(rt)) return dynamic_cast<SimulatedAdProvider*>(m);
    return static_cast<SimulatedAdProvider*>(
        rt.AddSystem<AdMediation>(std::make_unique<SimulatedAdProvider>(rt)));
}

bool SimulatedAdProvider::Fills(double fill, uint64_t n) {
    if (!(fill > 0)) return false;  // NaN too
    fill = std::min(fill, 1.0);
    // Spreads fills evenly without random numbers. With fill 0.25, request 3 compares floor(1.0) =
    // 1 with floor(0.75) = 0 and fills; requests 0 to 2 stay at 0 and do not.
    return std::floor((double)(n + 1) * fill) > std::floor((double)n * fill);
}

double SimulatedAdProvider::Now() {
    double real = rt_.time().realtime;
    // lastRealtime_ moves on even while paused, so a paused span is dropped instead of being added
    // in one jump on resume.
    if (!paused_) clock_ += real - lastRealtime_;
    lastRealtime_ = real;
    return clock_;
}

void SimulatedAdProvider::ValidateIntegration() {
    Debug::Log("Ads: integration check passed: simulated provider, nothing leaves the machine");
}

void SimulatedAdProvider::Init(const std::string& appKey) {
    // The first key decides: a second Init is ignored, even with another key.
    if (initialised_) return;
    initialised_ = true;
    keyAccepted_ = AdAppKey::IsWellFormed(appKey);
    if (keyAccepted_)
        Debug::Log("Ads: simulated provider initialised");
    else
        Debug::LogError(
            "Ads: the application key is malformed (it must be 9 lowercase hexadecimal "
            "digits); no ad will be available");
    // Must follow the two flags above, which StartLoad reads to decide whether this load can fill.
    // With a malformed key the load still runs and ends by reporting that no video is available.
    StartLoad(rewarded_);
}

void SimulatedAdProvider::StartLoad(Slot& slot) {
    // A request on a loaded or loading slot is dropped without an event and without using up a
    // fill number.
    if (slot.ready || slot.loading) return;
    if (!initialised_ && !warnedUninitialised_) {
        warnedUninitialised_ = true;
        Debug::LogWarning("Ads: an ad was asked for before Init; nothing will load");
    }
    const bool usable = initialised_ && keyAccepted_;
    slot.loading = true;
    slot.loadDoneAt = Now() + std::max(0.f, settings.loadDelay);
    // The result is settled here, so a change of settings.fill or a later Init does not alter a
    // load already under way.
    slot.loadFills = usable && Fills(settings.fill, slot.requests);
    if (usable) ++slot.requests;
}

bool SimulatedAdProvider::LoadDue(Slot& slot, double now) {
    // With a deadline of 1.0, a clock of 0.9999999 already counts as due, since the epsilon lifts
    // it past 1.
    if (!slot.loading || now + kTimeEpsilon < slot.loadDoneAt) return false;
    slot.loading = false;
    slot.ready = slot.loadFills;
    // True means the load has ended, not that it found an ad; callers read slot.ready for that.
    return true;
}

AdError SimulatedAdProvider::LoadError() const {
    if (initialised_ && keyAccepted_) return {AdErrorCode::kNoFill, "no ad filled the request"};
    return {AdErrorCode::kNotInitialised, "the provider is not initialised with a valid key"};
}

void SimulatedAdProvider::FinishLoads(double now) {
    if (LoadDue(rewarded_, now))
        events_.Post(
            {.type = AdEventType::RewardedVideoAvailabilityChanged, .available = rewarded_.ready});
    if (LoadDue(interstitial_, now)) {
        if (interstitial_.ready)
            events_.Post({.type = AdEventType::InterstitialReady});
        else
            events_.Post({.type = AdEventType::InterstitialLoadFailed, .error = LoadError()});
    }
    if (LoadDue(banner_, now)) {
        if (banner_.ready) {
            overlays_.ShowBanner(bannerSize_, bannerPosition_);
            events_.Post({.type = AdEventType::BannerLoaded});
        } else {
            events_.Post({.type = AdEventType::BannerLoadFailed, .error = LoadError()});
        }
    }
}

void SimulatedAdProvider::LoadInterstitial() {
    StartLoad(interstitial_);
}

void SimulatedAdProvider::LoadRewardedVideo() {
    StartLoad(rewarded_);
}

std::optional<AdError> SimulatedAdProvider::ShowProblem(const Slot& slot, const char* what) const {
    // The order sets which error wins: an ad on screen, then an empty slot, then the forced
    // failure. Callers return before clearing ready, so a failed show keeps the loaded ad.
    if (show_.kind != Showing::None)
        return AdError{AdErrorCode::kAlreadyShowing, "another ad is on screen"};
    if (!slot.ready)
        return AdError{AdErrorCode::kNotLoaded, std::string("no ") + what + " is loaded"};
    return settings.showFailure;
}

void SimulatedAdProvider::ShowInterstitial() {
    if (auto problem = ShowProblem(interstitial_, "interstitial")) {
        events_.Post({.type = AdEventType::InterstitialShowFailed, .error = *problem});
        return;
    }
    interstitial_.ready = false;
    events_.Post({.type = AdEventType::InterstitialOpened});
    BeginShow(Showing::Interstitial, "", settings.interstitialLength);
}

void SimulatedAdProvider::ShowRewardedVideo(const std::string& placement) {
    if (auto problem = ShowProblem(rewarded_, "rewarded video")) {
        events_.Post({.type = AdEventType::RewardedVideoShowFailed, .error = *problem});
        return;
    }
    rewarded_.ready = false;
    events_.Post({.type = AdEventType::RewardedVideoAvailabilityChanged, .available = false});
    events_.Post({.type = AdEventType::RewardedVideoOpened});
    BeginShow(Showing::RewardedVideo, placement, settings.rewardedVideoLength);
}

void SimulatedAdProvider::BeginShow(Showing kind, const std::string& placement, float length) {
    length = std::max(0.f, length);
    // A length of 0 or less gives a deadline of now, and the show ends at the next EndOfFrame.
    show_ = {kind, placement, Now() + length, length};
    if (kind == Showing::RewardedVideo)
        overlays_.ShowAd("REWARDED VIDEO", "Simulated video  |  placement " + placement,
                         "Reward in");
    else
        overlays_.ShowAd("ADVERTISEMENT", "Simulated interstitial", "Ad ends in");
    overlays_.UpdateAd(length, length);
}

void SimulatedAdProvider::EndShow(bool watchedToEnd) {
    // Copied before the reset because the reward event below still needs the placement.
    const Show ended = show_;
    show_ = {};
    overlays_.HideAd();
    if (ended.kind == Showing::Interstitial) {
        events_.Post({.type = AdEventType::InterstitialClosed});
        return;
    }
    const AdEvent closed{.type = AdEventType::RewardedVideoClosed};
    const AdEvent rewarded{.type = AdEventType::RewardedVideoRewarded,
                           .placement = ended.placement};
    // Closing early yields the closed event alone, without a reward.
    if (!watchedToEnd) {
        events_.Post(closed);
    } else if (settings.rewardOrder == RewardOrder::RewardedFirst) {
        events_.Post(rewarded);
        events_.Post(closed);
    } else {
        events_.Post(closed);
        events_.Post(rewarded);
    }
    // Does nothing if another video was already requested during the show.
    StartLoad(rewarded_);
}

void SimulatedAdProvider::LoadBanner(AdSize size, AdPosition position) {
    // Stored even while a banner is loading, so the banner appears with the latest size and
    // position.
    bannerSize_ = size;
    bannerPosition_ = position;
    if (banner_.ready)
        overlays_.ShowBanner(size, position);
    else
        StartLoad(banner_);
}

void SimulatedAdProvider::DestroyBanner() {
    // Clearing loading cancels a running load: LoadDue then reports nothing and no banner event
    // follows.
    banner_.loading = false;
    banner_.ready = false;
    overlays_.HideBanner();
}

void SimulatedAdProvider::OnApplicationPause(bool paused) {
    Now();  // time up to here counts under the old state
    paused_ = paused;
}

float SimulatedAdProvider::showRemaining() {
    if (show_.kind == Showing::None) return 0;
    return (float)std::max(0.0, show_.endsAt - Now());
}

void SimulatedAdProvider::CloseAd() {
    // The check makes a second close in the same frame harmless, since the first has already reset
    // show_.
    if (show_.kind != Showing::None) EndShow(false);
}

void SimulatedAdProvider::ClickAd() {
    if (show_.kind == Showing::RewardedVideo)
        events_.Post({.type = AdEventType::RewardedVideoClicked, .placement = show_.placement});
    else if (show_.kind == Showing::Interstitial)
        events_.Post({.type = AdEventType::InterstitialClicked});
}

void SimulatedAdProvider::ClickBanner() {
    if (banner_.ready) events_.Post({.type = AdEventType::BannerClicked});
}

void SimulatedAdProvider::EndOfFrame() {
    const double now = Now();
    // Loads come before the show, so a reload started by EndShow finishes in a later frame at the
    // earliest, even with no delay.
    FinishLoads(now);
    if (show_.kind != Showing::None) {
        if (!overlays_.adVisible())
            EndShow(false);  // something took the overlay off the screen: the ad is gone
        else if (now + kTimeEpsilon >= show_.endsAt)
            EndShow(true);
        else
            overlays_.UpdateAd((float)(show_.endsAt - now), show_.length);
    }
    events_.Deliver();
}
