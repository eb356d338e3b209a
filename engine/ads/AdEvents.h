#pragma once
// What an ad provider tells the game, and the shapes its operations take.
#include <functional>
#include <string>

// A banner's size in canvas pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    // The standard banner, 320 x 50.
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string description;
};

// Error codes of the providers' own failures (a configured show failure brings its own).
namespace AdErrorCode {
inline constexpr int kNoFill = 509;          // the load found no ad
inline constexpr int kNotInitialised = 508;  // no Init, or the key was refused
inline constexpr int kNotLoaded = 520;       // shown while nothing is loaded
inline constexpr int kAlreadyShowing = 521;  // shown while another ad is on screen
}  // namespace AdErrorCode

enum class AdEventType {
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoShowFailed,
    RewardedVideoRewarded,
    RewardedVideoClicked,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialClosed,
    InterstitialShowFailed,
    InterstitialClicked,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
};

// One queued event; only the fields its type names are meaningful.
struct AdEvent {
    AdEventType type{};
    bool available = false;   // RewardedVideoAvailabilityChanged
    AdError error{};          // the *Failed types
    std::string placement{};  // RewardedVideoRewarded, RewardedVideoClicked
};

// The handlers of one listener; any may be left empty. They run on the main thread at
// the end of a frame, never from inside the call that caused the event.
struct AdListener {
    std::function<void()> rewardedVideoOpened{};
    std::function<void()> rewardedVideoClosed{};
    // After each load of a rewarded video and when a show takes the loaded one.
    std::function<void(bool available)> rewardedVideoAvailabilityChanged{};
    std::function<void(const AdError&)> rewardedVideoShowFailed{};
    // The video was watched to its end; placement as passed to the show.
    std::function<void(const std::string& placement)> rewardedVideoRewarded{};
    std::function<void(const std::string& placement)> rewardedVideoClicked{};
    std::function<void()> interstitialReady{};
    std::function<void(const AdError&)> interstitialLoadFailed{};
    std::function<void()> interstitialOpened{};
    std::function<void()> interstitialClosed{};
    std::function<void(const AdError&)> interstitialShowFailed{};
    std::function<void()> interstitialClicked{};
    std::function<void()> bannerLoaded{};
    std::function<void(const AdError&)> bannerLoadFailed{};
    std::function<void()> bannerClicked{};
};
