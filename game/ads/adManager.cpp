#include "game/ads/adManager.h"

// Placeholder bodies until the provider lands.
void adManager::Start() {}
void adManager::OnEnable() {}
void adManager::OnDisable() {}
void adManager::OnDestroy() {}
void adManager::OnApplicationPause(bool) {}
void adManager::ShowRewerdVideo(int) {}
void adManager::ShowInterstitial() {}
void adManager::ReqReward() {}
void adManager::ReqInter() {}
void adManager::ReqUnlockAd(const std::string& id) {
    UnlockItem = true;
    UID = id;
}
void adManager::StartAd() {}
void adManager::CompleteMethod(bool, const std::string&) {}
void adManager::CloseThis() { Closed = true; }
void adManager::InterstitialClosed(const std::string&) { Closed = true; }
