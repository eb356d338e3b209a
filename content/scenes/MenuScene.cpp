#include "content/match/UiBuild.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/persistence/SavePlayerData.h"

// Scene 1: the main menu. Until the wardrobe, settings and the rest of the menu are built
// it holds the profile, the title and the button that starts a match.
void BuildMenuScene() {
    GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* canvas = UiBuild::Fill("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    Image* bg = UiBuild::Panel("Background", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0},
                               Color(0.1f, 0.14f, 0.18f, 1));
    bg->rectTransform()->anchorMin = {0, 0};
    bg->rectTransform()->anchorMax = {1, 1};
    UiBuild::Label("Title", bg->transform(), {0.5f, 0.5f}, {0, 140}, {800, 120}, "ZONEFALL", 96,
                   Color(1, 0.8f, 0.2f, 1));
    Text* status =
        UiBuild::Label("Status", bg->transform(), {0.5f, 0.5f}, {0, -110}, {600, 40}, "", 24);
    Button* play =
        UiBuild::TextButton("Play", bg->transform(), {0.5f, 0.5f}, {0, 0}, {260, 80}, "PLAY");
    Ref<Text> statusRef = status;
    play->onClick.AddListener([statusRef] {
        if (statusRef) statusRef->text = "loading the match...";
        SceneManager::LoadSceneAsync(Scenes::Match);
    });
}
