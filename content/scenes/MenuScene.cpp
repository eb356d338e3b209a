#include "content/audio/SynthClips.h"
#include "content/match/UiBuild.h"
#include "content/menu/ControlLayoutEditor.h"
#include "content/menu/MainPanel.h"
#include "content/menu/MenuCharacter.h"
#include "content/menu/MenuPrompts.h"
#include "content/menu/MenuStage.h"
#include "content/menu/SettingsPanel.h"
#include "content/menu/StartupMessage.h"
#include "content/menu/UnlockPanel.h"
#include "content/menu/WardrobePanel.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/adManager.h"
#include "game/frontend/MainMenu.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"

namespace {
// The menu object: the canvas (laid out for 1280x720 and scaled with the window), the
// menu component and its click sound.
MainMenu* MenuObject() {
    GameObject* g = UiBuild::Fill("Menu", nullptr)->gameObject();
    g->AddComponent<Canvas>();
    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    auto* click = g->AddComponent<AudioSource>();
    click->clip = GetSynthClip("UI_Click");
    click->playOnAwake = false;
    return g->AddComponent<MainMenu>();
}
}  // namespace

// Scene 1: the main menu, with the wardrobe, the settings, the prompts and the unlock panel.
void BuildMenuScene() {
    const MenuStage stage = BuildMenuStage();
    GameObject* character = BuildMenuCharacter();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    // Before the profile object, so that the menu reads the profile before the profile's
    // own first-launch step has run: a first launch still reads Startup 0.
    MainMenu* menu = MenuObject();
    GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
    menu->Scene = stage.backdrop;
    menu->CamP1 = stage.camP1;
    menu->CamP2 = stage.camP2;

    Transform* canvas = menu->transform();
    const WardrobeParts wardrobe =
        BuildWardrobe(canvas, menu, character->GetComponent<ClothManager>(), character);
    BuildMainPanel(canvas, menu, OpenWardrobeAction(menu, wardrobe),
                   BuildControlLayoutEditor(canvas, menu->GetComponent<Canvas>(), menu));
    BuildSettingsPanel(canvas, menu);
    BuildStartupMessage(canvas);
    // The layout editor takes the whole screen: above the one-time message, which would
    // otherwise show over it, and below the prompts.
    if (Transform* editor = canvas->Find("ControlLayout")) editor->SetAsLastSibling();
    BuildMenuPrompts(canvas, menu);
    adManager* ads = BuildUnlockPanel(canvas);

    for (GameObject* badge : wardrobe.adBadges) menu->desableObject.push_back(badge);
    menu->desableObject.push_back(ads->adPanel.get());
}
