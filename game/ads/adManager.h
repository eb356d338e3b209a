#pragma once
// adManager: the game's side of the ad provider. It initialises the provider, keeps the
// bottom banner in the main menu, preloads an interstitial, shows rewarded videos and runs
// the wardrobe's unlock panel: a video watched to the end stores the item's unlock key.
// The match asks it for an interstitial after a loss and a rewarded video after a win.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class AdMediation;
class SavePlayerData;

class adManager : public Behaviour {
    ZF_COMPONENT(adManager)
  public:
    adManager() = default;

    Ref<GameObject> adPanel;     // the unlock panel
    Ref<GameObject> adStep1;     // the offer to watch a video
    Ref<GameObject> adStep2;     // waiting for the video
    Ref<GameObject> adStep3;     // success: the item is unlocked
    Ref<GameObject> error;       // no video could be obtained
    Ref<GameObject> Close;       // the panel's close control, shown after the first wait
    Ref<GameObject> noComplete;  // the video was closed before its end
    Ref<SavePlayerData> playerData;
    bool MainMenu = false;  // the main menu's instance (banner shown)
    bool CompleteAd = false;
    bool CompleteInter = false;
    bool Closed = false;
    bool UnlockItem = false;
    std::string UID;  // preferences key of the item being unlocked

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Shows a loaded rewarded video (type 1: placement "Level_Complete", otherwise
    // "Main_Menu"); nothing when none is available.
    void ShowRewerdVideo(int type);
    // Shows the interstitial if one is ready; nothing otherwise.
    void ShowInterstitial();
    // Asks the provider for a rewarded video / an interstitial unless one is loaded.
    void ReqReward();
    void ReqInter();
    // The wardrobe asks to unlock the item stored under the key id: the panel's offer shows.
    void ReqUnlockAd(const std::string& id);
    // The offer's button: the panel waits for a video (real time), then shows it or the error.
    void StartAd();
    // Ends an unlock request: success stores the key (flushed at once), else noComplete.
    void CompleteMethod(bool completed, const std::string& advertiser);
    // Scene buttons: mark the ad as closed.
    void CloseThis();
    void InterstitialClosed(const std::string& advertiser);

    // The provider's rewarded-video events, as this manager handles them.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(int code, const std::string& description);

  private:
    // 3 s after start: the profile, an interstitial, and the banner shown or removed.
    Sequence DelayedStart();
    // The unlock panel's wait for a video (real time), then the show or the error step.
    Sequence UnlockWait();
    // The provider once this manager initialised it; null before, and in the premium edition.
    AdMediation* Ads() const;
    bool RewardedVideoAvailable() const;
    void Unregister();

    // What ties this instance to the provider; a copy (Instantiate) starts untied.
    struct ProviderLink {
        bool initialised = false;
        int listener = 0;  // the provider's id of this manager's handlers; 0 when none
        ProviderLink() = default;
        ProviderLink(const ProviderLink&) {}
        ProviderLink& operator=(const ProviderLink&) { return *this; }
    };
    ProviderLink link_;
};
