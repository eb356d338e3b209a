#pragma once
// AdOverlays: what the simulated provider puts on screen. One canvas above every other
// (kSortingOrder), kept across scene loads, holding the bottom banner and the full-screen
// ad: a stand-in video with its countdown, a progress bar and a close button. The screen
// behind the ad is covered, so the ad is the top-most target of every click.
// The tree is built on first use and again if something destroyed it.
#include <functional>
#include <string>

#include "engine/ads/AdEvents.h"
#include "engine/core/Ref.h"

class GameObject;
class Image;
class Text;

class AdOverlays {
  public:
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kRootName = "AdOverlays";

    struct Actions {
        std::function<void()> closeAd;      // the ad's close button
        std::function<void()> clickAd;      // a click on the stand-in video
        std::function<void()> clickBanner;  // a click on the banner
    };
    explicit AdOverlays(Actions actions) : actions_(std::move(actions)) {}

    // Full-screen ad: title on top, caption under the picture, countdown text before the
    // seconds left (shown rounded up).
    void ShowAd(const std::string& title, const std::string& caption,
                const std::string& countdownText);
    // Seconds left of length; updates the countdown and the progress bar.
    void UpdateAd(float remaining, float length);
    void HideAd();
    bool adVisible() const;

    void ShowBanner(AdSize size, AdPosition position);
    void HideBanner();
    bool bannerVisible() const;

    // The root of the tree, or null before first use.
    GameObject* root() const;

  private:
    void EnsureBuilt();
    void BuildAd(GameObject* parent);
    void BuildBanner(GameObject* parent);

    Actions actions_;
    std::string countdownText_;
    Ref<GameObject> root_, ad_, banner_;
    Ref<Text> title_, caption_, countdown_;
    Ref<Image> progress_;
};
