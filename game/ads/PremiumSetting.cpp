/*
 * Publishes one premium flag: IsPremium reads the instance that last awoke, or the build setting
 * when there is none.
 */
#include "game/ads/PremiumSetting.h"

#include "BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

Ref<PremiumSetting> PremiumSetting::setting;

bool PremiumSetting::IsPremium() {
    if (PremiumSetting* s = setting.get()) return s->isPremiumApp;
    return ZONEFALL_PREMIUM_BUILD != 0;
}

void PremiumSetting::Awake() {
    setting = this;
    DontDestroyOnLoad(gameObject());
}
