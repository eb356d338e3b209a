/*
 * Drives ads behind two gates: the premium check in OnEnable and Start, and Ads(), which returns
 * null until Start has initialised the provider. Shows and requests go through Ads() and quietly
 * do nothing without it. An unlock runs from ReqUnlockAd through StartAd and UnlockWait to the
 * provider's events, which end in CompleteMethod. UnlockItem, UID and CompleteAd carry the request
 * between those steps, so ReqUnlockAd must come first.
 */
#include "game/ads/adManager.h"

#include "BuildSettings.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/PremiumSetting.h"
#include "game/persistence/SavePlayerData.h"

namespace {
// An empty reference is skipped, so a scene may leave panel parts unassigned.
void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

AdMediation* adManager::Ads() const {
    // Initialisation is tracked per instance: a second manager gets null here until its own Start
    // has run.
    if (!link_.initialised || !Runtime::hasCurrent()) return nullptr;
    return AdMediation::Find(Runtime::current());
}

bool adManager::RewardedVideoAvailable() const {
    AdMediation* ads = Ads();
    return ads && ads->IsRewardedVideoAvailable();
}

// A non-zero listener id means the handlers are already in place, so enabling twice does not
// deliver each event twice.
void adManager::OnEnable() {
    // The premium edition never reaches the provider, not even to listen.
    if (PremiumSetting::IsPremium() || link_.listener != 0) return;
    // The handlers reach the manager through a Ref; they are removed on disable and
    // destroy anyway, so none runs on a manager that is gone.
    Ref<adManager> self = this;
    AdListener l;
    l.rewardedVideoOpened = [self] {
        if (self) self->RewardedVideoAdOpenedEvent();
    };
    l.rewardedVideoClosed = [self] {
        if (self) self->RewardedVideoAdClosedEvent();
    };
    // Availability changes and clicks need nothing here: the unlock wait polls availability.
    l.rewardedVideoShowFailed = [self](const AdError& e) {
        if (self) self->RewardedVideoAdShowFailedEvent(e.code, e.description);
    };
    l.rewardedVideoRewarded = [self](const std::string& placement) {
        if (self) self->RewardedVideoAdRewardedEvent(placement);
    };
    link_.listener = AdMediation::current().AddListener(std::move(l));
}

// Disable and destroy both come here; clearing the id makes the second call do nothing. Without a
// runtime there is no provider to tell, but the id is still cleared, so a later OnEnable can
// register again.
void adManager::Unregister() {
    if (link_.listener == 0) return;
    if (Runtime::hasCurrent())
        if (AdMediation* ads = AdMediation::Find(Runtime::current()))
            ads->RemoveListener(link_.listener);
    link_.listener = 0;
}

void adManager::OnDisable() {
    Unregister();
}

void adManager::OnDestroy() {
    Unregister();
}

void adManager::Start() {
    if (PremiumSetting::IsPremium()) {
        SetEnabled(false);
        return;
    }
    AdMediation& ads = AdMediation::current();
    ads.ValidateIntegration();
    ads.Init(ZONEFALL_AD_APP_KEY);
    // From here Ads() can answer; set earlier, it would let calls through before Init.
    link_.initialised = true;
    StartSequence(DelayedStart());
}

Sequence adManager::DelayedStart() {
    co_await Wait(3.f);
    if (GameObject* data = GameObject::Find("PlayerData"))
        playerData = data->GetComponent<SavePlayerData>();
    AdMediation* ads = Ads();
    if (!ads) co_return;
    ads->LoadInterstitial();
    if (MainMenu)
        ads->LoadBanner(AdSize::Banner(), AdPosition::Bottom);
    else
        ads->DestroyBanner();
}

void adManager::OnApplicationPause(bool paused) {
    if (AdMediation* ads = Ads()) ads->OnApplicationPause(paused);
}

void adManager::RewardedVideoAdOpenedEvent() {
    Debug::Log("adManager: rewarded video opened");
}

void adManager::RewardedVideoAdClosedEvent() {
    Debug::Log("adManager: rewarded video closed");
    // A reward that came first has set CompleteAd, so closing leaves the success step alone. If
    // the close comes first, noComplete shows until the reward event replaces it with success.
    if (!CompleteAd) CompleteMethod(false, "");
    Closed = true;
}

void adManager::RewardedVideoAdRewardedEvent(const std::string& placement) {
    CompleteMethod(true, placement);
}

void adManager::RewardedVideoAdShowFailedEvent(int code, const std::string& description) {
    Closed = true;
    Debug::LogWarning("adManager: rewarded video show failed: code " + std::to_string(code) + ", " +
                      description);
}

void adManager::ShowRewerdVideo(int type) {
    AdMediation* ads = Ads();
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    ads->ShowRewardedVideo(type == 1 ? "Level_Complete" : "Main_Menu");
    Closed = false;
}

void adManager::ShowInterstitial() {
    AdMediation* ads = Ads();
    if (!ads || !ads->IsInterstitialReady()) return;
    ads->ShowInterstitial();
    Closed = false;
}

void adManager::ReqReward() {
    AdMediation* ads = Ads();
    if (ads && !ads->IsRewardedVideoAvailable()) ads->LoadRewardedVideo();
}

void adManager::ReqInter() {
    AdMediation* ads = Ads();
    if (ads && !ads->IsInterstitialReady()) ads->LoadInterstitial();
}

void adManager::ReqUnlockAd(const std::string& id) {
    // A value left true by an earlier unlock would keep the close event from reporting this video
    // as unfinished.
    CompleteAd = false;
    CompleteInter = false;
    Closed = false;
    // Until this is first set, CompleteMethod ignores videos shown for other reasons.
    UnlockItem = true;
    UID = id;
    SetActive(adPanel, true);
    SetActive(adStep1, true);
    SetActive(adStep2, false);
    SetActive(adStep3, false);
    SetActive(Close, false);
    SetActive(error, false);
}

void adManager::StartAd() {
    StartSequence(UnlockWait());
    SetActive(adStep1, false);
    SetActive(adStep2, true);
}

// Every wait counts real time, so the panel goes on while the game is paused.
Sequence adManager::UnlockWait() {
    if (!RewardedVideoAvailable()) ReqReward();
    int waits = 0;
    // Waits 1 to 6 seconds: the test follows the wait, so even a ready video takes one second.
    do {
        co_await WaitRealtime(1.f);
        ++waits;
    } while (!RewardedVideoAvailable() && waits < 6);
    SetActive(Close, true);
    waits = 0;
    // Waits 1 to 11 seconds more, now with the close control visible. A video ready from the start
    // shows after 2 seconds; one that never arrives gives the error after 6 + 11 = 17.
    do {
        co_await WaitRealtime(1.f);
        ++waits;
    } while (!RewardedVideoAvailable() && waits < 11);
    if (RewardedVideoAvailable()) {
        ShowRewerdVideo(0);
    } else {
        SetActive(adStep2, false);
        SetActive(error, true);
    }
    co_await WaitRealtime(1.f);
}

void adManager::CompleteMethod(bool completed, const std::string& /*advertiser*/) {
    if (!UnlockItem) return;
    // Switched on again so that the outcome shows even if the panel was hidden meanwhile.
    SetActive(adPanel, true);
    SetActive(adStep1, false);
    SetActive(adStep2, false);
    if (completed) {
        SetActive(adStep3, true);
        SetActive(Close, false);
        SetActive(error, false);
        SetActive(noComplete, false);
        CompleteAd = true;
        // Flushed at once, so an unlocked item survives a crash.
        PlayerPrefs::SetInt(UID, 1);
        PlayerPrefs::Save();
    } else {
        SetActive(adStep3, false);
        SetActive(Close, false);
        SetActive(error, false);
        SetActive(noComplete, true);
    }
}

void adManager::CloseThis() {
    Closed = true;
}

void adManager::InterstitialClosed(const std::string& /*advertiser*/) {
    Closed = true;
}
