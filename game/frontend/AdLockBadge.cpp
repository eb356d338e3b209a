/*
 * Polls the lock on each update and touches the badge just when its state must change; the first
 * unlocked result, even from OnEnable, ends the polling.
 */
#include "game/frontend/AdLockBadge.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/PremiumSetting.h"

void AdLockBadge::OnEnable() {
    Refresh();
}

void AdLockBadge::Update() {
    Refresh();
}

void AdLockBadge::Refresh() {
    const bool locked = !PremiumSetting::IsPremium() && PlayerPrefs::GetInt(key) == 0;
    if (badge && badge->activeSelf() != locked) badge->SetActive(locked);
    // An unlock is for good: nothing left to watch.
    if (!locked) SetEnabled(false);
}
