#pragma once
// AdMediation: the ad provider as the game sees it, one per run. The game initialises it
// with the application key, loads and shows interstitials and rewarded videos, keeps a
// banner, and hears what happens through listeners (AdEvents.h). Events are queued and
// delivered at the end of a frame on the main thread.
#include <string>

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdEvents.h"
#include "engine/core/Runtime.h"

class AdMediation : public EngineSystem {
  public:
    // The provider of the current run; the simulated one is added to the run on first
    // use (call from game code, not from inside another system's hook).
    static AdMediation& current();
    // The provider of rt, or nullptr when nothing asked for one yet.
    static AdMediation* Find(Runtime& rt) { return rt.GetSystem<AdMediation>(); }

    // Checks that the provider is set up and logs what it found.
    virtual void ValidateIntegration() = 0;
    // Starts the provider with the application key (9 lowercase hexadecimal digits).
    virtual void Init(const std::string& appKey) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Shows the loaded video; placement names where in the game it was asked for.
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual void LoadBanner(AdSize size, AdPosition position) = 0;
    virtual void DestroyBanner() = 0;

    // The application was paused (true) or resumed: the provider's clocks stop meanwhile.
    virtual void OnApplicationPause(bool paused) = 0;

    // Registers a listener; the id removes it. A removed listener hears nothing more,
    // also of events already queued.
    int AddListener(AdListener listener) { return events_.AddListener(std::move(listener)); }
    void RemoveListener(int id) { events_.RemoveListener(id); }
    int listenerCount() const { return events_.listenerCount(); }

  protected:
    AdEventQueue events_;
};
