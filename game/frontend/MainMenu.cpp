/*
 * Brings up the menu scene from the saved profile and answers its buttons. Start looks for the
 * character and the profile and sets started_ only when both exist; profile() returns null until
 * then, so the steps that go through it do nothing in a menu that did not start. Prompts, the rate
 * reward, the match load and the name field run as sequences beside the per-frame camera move. The
 * outfit being tried on lives in HEAD, JACKET, PANT, SHOES and HAT, apart from the profile until
 * the wardrobe is left.
 */
#include "game/frontend/MainMenu.h"

#include <algorithm>
#include <string>

#include "BuildSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/LinkOpening.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"

namespace {
// Build index of the match scene.
constexpr int kMatchScene = 2;

// Looks on the named object and its children; null means that either the object or the component
// is absent.
template <class T>
T* FindOnNamedObject(const char* objectName) {
    GameObject* g = GameObject::Find(objectName);
    return g ? g->GetComponentInChildren<T>() : nullptr;
}

void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

// Gated by started_ and not just by the reference, so one null check covers both a missing profile
// and a missing character.
SavePlayerData* MainMenu::profile() const {
    return started_ ? playerData.get() : nullptr;
}

void MainMenu::Start() {
    if (Camera* main = Camera::main()) camera = main->transform();
    player = FindOnNamedObject<ClothManager>("PlayerMenu");
    playerData = FindOnNamedObject<SavePlayerData>("PlayerData");
    myAd = GetComponentInChildren<adManager>();
    if (!player || !playerData) {
        std::string missing;
        if (!player) missing = "\"PlayerMenu\" with a ClothManager";
        if (!playerData)
            missing += std::string(missing.empty() ? "" : " and ") +
                       "\"PlayerData\" with a SavePlayerData";
        Debug::LogError("MainMenu: the menu scene has no " + missing + "; the menu does not start");
        return;
    }
    // Must come before UpdateLevelAndScore below, which reads the profile through profile() and
    // would otherwise get null.
    started_ = true;
    SavePlayerData& data = *playerData;
    data.load();

    // At most one branch runs. Premium hides its objects and skips both prompts; the privacy
    // notice goes first while Startup is 0, so the rate request needs a start with Startup nonzero
    // and Rate still 0.
    if (PremiumSetting::IsPremium()) {
        for (const Ref<GameObject>& g : desableObject) Show(g, false);
    } else if (data.Startup == 0) {
        StartSequence(PrivacySequence());
    } else if (data.Rate == 0) {
        StartSequence(RateRequestSequence());
    }

    // Saved values are one above the clothing index: a saved 0 becomes -1, the default look, and a
    // saved 3 becomes index 2.
    player->SetHead(data.head - 1);
    player->SetJackets(data.jacket - 1);
    player->SetPants(data.pant - 1);
    player->SetShoes(data.shoes - 1);
    player->SetHatsHelment(data.hat - 1);
    player->SetMask(data.maskON - 1);

    // The working choices begin as the saved outfit. Leaving the wardrobe writes all five back, so
    // a slot the player did not touch keeps its value.
    HEAD = data.head;
    JACKET = data.jacket;
    PANT = data.pant;
    SHOES = data.shoes;
    HAT = data.hat;

    UpdateLevelAndScore();
    LoadSettings();
    StartSequence(FillNameAfterStart());
}

void MainMenu::Update() {
    MoveCamera();
}

void MainMenu::StartGame() {
    // Ignores further presses during a load; the flag is cleared again only when the match scene's
    // index is not in the build.
    if (loading_) return;
    loading_ = true;
    if (AudioSource* click = GetComponentInChildren<AudioSource>()) click->Play();
    StartSequence(LoadingSequence());
}

void MainMenu::RateUs() {
    OpenPage(ZONEFALL_STORE_PAGE);
    StartSequence(RateRewardSequence());
}

void MainMenu::openPolicy() {
    OpenPage(ZONEFALL_PRIVACY_PAGE);
}

void MainMenu::openChannel() {
    OpenPage(ZONEFALL_CHANNEL_PAGE);
}

void MainMenu::InstallAction() {
    OpenPage(ZONEFALL_OTHER_GAME_PAGE);
}

void MainMenu::ExitGame() {
    Application::Quit();
}

void MainMenu::SavePlayerName() {
    if (!playerData || !playerName) return;
    playerData->saveName(playerName->text());
    // The name the player typed is kept even if the game is killed before the next save.
    PlayerPrefs::Save();
}

void MainMenu::LoadPlayerName() {
    if (!playerData || !playerName) return;
    playerName->SetText(playerData->loadName());
}

void MainMenu::UpdateLevelAndScore() {
    SavePlayerData* data = profile();
    if (!data) return;
    if (LevelText) LevelText->text = std::to_string(data->rank + 1);
    if (CoinText) CoinText->text = std::to_string(data->coin);
    // The empty check keeps last at 0 or more, since clamp needs a low bound no higher than its
    // high one. With 10 badges, rank 12 shows index 9 and rank -1 shows index 0.
    if (RankIcon && !LevelSprite.empty()) {
        const int last = (int)LevelSprite.size() - 1;
        RankIcon->sprite = LevelSprite[std::clamp(data->rank, 0, last)];
    }
}

Sequence MainMenu::PrivacySequence() {
    co_await Wait(kPromptDelay);
    Show(PrivicyP, true);
    Show(Msg, true);
}

Sequence MainMenu::RateRequestSequence() {
    co_await Wait(kPromptDelay);
    Show(RateReq, true);
}

Sequence MainMenu::RateRewardSequence() {
    co_await Wait(kRateRewardDelay);
    SavePlayerData* data = profile();
    if (!data) co_return;
    // Rate 1 ends the rate request at later starts and is also what OnMask checks before it makes
    // the mask toggle usable.
    data->Rate = 1;
    data->save();
    Show(MaskRewerObject, true);
}

Sequence MainMenu::LoadingSequence() {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(kMatchScene);
    if (kMatchScene >= SceneManager::sceneCountInBuildSettings()) {
        // The engine has logged why; PLAY may be tried again.
        loading_ = false;
        co_return;
    }
    // Yields once a frame so that the bar can follow the progress while the menu keeps running.
    while (!load->isDone()) {
        if (LoadingBar) LoadingBar->SetValue(load->progress());
        co_await NextFrame();
    }
}

// The profile's own first-launch step may run after the menu's start; the name it writes
// is read once both have started.
Sequence MainMenu::FillNameAfterStart() {
    // A missing profile ends the wait too; LoadPlayerName then returns without touching the field.
    co_await WaitUntil([this] { return !playerData || playerData->started(); });
    LoadPlayerName();
}

void MainMenu::OpenPage(const char* address) {
    LinkOpening::Open(address);
}
