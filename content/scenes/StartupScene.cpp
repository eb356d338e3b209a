#include "BuildSettings.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "game/ads/PremiumSetting.h"
#include "game/persistence/SavePlayerData.h"

// Scene 0: the edition setting (kept for the whole run) and the profile.
void BuildStartupScene() {
    GameObject* edition = GameObject::Create("PremiumSetting");
    edition->AddComponent<PremiumSetting>()->isPremiumApp = ZONEFALL_PREMIUM_BUILD != 0;
    GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
}
