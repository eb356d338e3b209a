#include "BuildSettings.h"
#include "content/match/UiBuild.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/PremiumSetting.h"
#include "game/frontend/StartupGame.h"

// Scene 0: the edition setting (kept for the whole run) and the splash that leads to the
// main menu. It holds no profile: the menu's own is the first to run the first-launch step,
// so that the menu still sees a first launch.
void BuildStartupScene() {
    GameObject* edition = GameObject::Create("PremiumSetting");
    edition->AddComponent<PremiumSetting>()->isPremiumApp = ZONEFALL_PREMIUM_BUILD != 0;

    GameObject* canvas = UiBuild::Fill("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    Image* splash = UiBuild::Panel("Splash", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0},
                                   Color(0.08f, 0.1f, 0.12f, 1));
    splash->rectTransform()->anchorMin = {0, 0};
    splash->rectTransform()->anchorMax = {1, 1};
    UiBuild::Label("Title", splash->transform(), {0.5f, 0.5f}, {0, 20}, {800, 120}, "ZONEFALL", 96,
                   Color(1, 0.8f, 0.2f, 1));
    UiBuild::Label("Loading", splash->transform(), {0.5f, 0.5f}, {0, -80}, {800, 40}, "loading...",
                   24, Color(0.8f, 0.8f, 0.8f, 1));
    splash->gameObject()->SetActive(false);

    GameObject::Create("StartupGame")->AddComponent<StartupGame>()->gm = splash->gameObject();
}
