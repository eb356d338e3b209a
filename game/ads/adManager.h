#pragma once
// adManager: the match's and the menu's ad manager. The match asks it for a rewarded video
// after a win and an interstitial after a loss; its flags tell whether an unlock video
// completed. The provider, the banner and the unlock panel come with the ad manager itself.
#include <string>

#include "engine/core/Component.h"

class adManager : public Behaviour {
    ZF_COMPONENT(adManager)
  public:
    adManager() = default;
    bool CompleteAd = false;
    bool CompleteInter = false;
    // Requests counted so tests and the event log can see what the match asked for.
    int interstitialRequests = 0;
    int rewardedRequests = 0;
    int lastPlacement = -1;

    bool UnlockItem = false;
    std::string UID;

    // The wardrobe asks to unlock the item stored under the key id.
    void ReqUnlockAd(const std::string& id) {
        UnlockItem = true;
        UID = id;
    }
    void ShowInterstitial() { ++interstitialRequests; }
    // type: the placement (0 = end of match).
    void ShowRewerdVideo(int type) {
        ++rewardedRequests;
        lastPlacement = type;
    }
};
