#pragma once
// MainMenu: runs the menu scene. At start it loads the profile, dresses the menu character,
// shows coins and rank, applies the saved graphics settings and may prompt for the privacy
// notice or a rating. Its buttons start a match (with a loading bar), open the store, policy,
// channel and other-game pages, and quit. It also carries the wardrobe (MainMenuWardrobe.cpp)
// and the settings panel (MainMenuSettings.cpp).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class Transform;
class Text;
class Image;
class Slider;
class Toggle;
class InputField;
class Sprite;
class ClothManager;
class SavePlayerData;
class adManager;

class MainMenu : public Behaviour {
    ZF_COMPONENT(MainMenu)
  public:
    MainMenu() = default;

    Ref<GameObject> Main;
    Ref<GameObject> SettingMenu;
    Ref<GameObject> Scene;  // the backdrop, hidden while the settings panel is open
    Ref<Transform> CamP1;   // camera pose of the main menu
    Ref<Transform> CamP2;   // camera pose of the wardrobe
    Ref<GameObject> FacePanel, JacketPanel, PantPanel, HairPanel, HatPanel, ShoesPanel;
    Ref<GameObject> PrivicyP;
    Ref<GameObject> Msg;
    Ref<GameObject> RateReq;
    Ref<Text> CoinText;
    Ref<Text> LevelText;
    Ref<Image> RankIcon;
    std::vector<std::shared_ptr<Sprite>> LevelSprite;  // rank badges, index = rank
    Ref<Slider> CamV, CamH, AimV, AimH, SFX, MUSIC, CameraDist;
    std::vector<Ref<Toggle>> GFQ;     // index = quality level
    std::vector<Ref<Toggle>> ColorG;  // index 0 off, 1 on
    Ref<Slider> LoadingBar;
    Ref<Image> StartButton;
    int CamPos = 0;  // camera move: 0 none, 1 towards CamP2, 2 towards CamP1
    Ref<Transform> camera;
    float CamInp = 0;
    Ref<ClothManager> player;
    Ref<SavePlayerData> playerData;
    Ref<adManager> myAd;
    int HEAD = 0, JACKET = 0, HAT = 0, SHOES = 0, PANT = 0;
    std::vector<Ref<GameObject>> desableObject;  // hidden in the premium edition
    Ref<InputField> playerName;
    Ref<GameObject> MaskRewerObject;

    // Seconds of game time before the privacy notice or the rate request shows.
    static constexpr float kPromptDelay = 2.f;
    // Seconds of game time between opening the store page and the mask reward.
    static constexpr float kRateRewardDelay = 5.f;

    void Start() override;
    void Update() override;

    // Buttons.
    void StartGame();
    void RateUs();
    void openPolicy();
    void openChannel();
    void InstallAction();
    void ExitGame();
    void SavePlayerName();
    void LoadPlayerName();
    void UpdateLevelAndScore();
    // True while the match scene is loading (StartGame does nothing then).
    bool isLoading() const { return loading_; }

    // Settings panel (MainMenuSettings.cpp).
    void OnClickSetting();
    void OnClickSettingBack();
    void LoadSettings();
    void LoadSettingsValues();
    void OnGraphicsChanged(int i);
    void OnColorGChange(int i);
    void CamSensivity(int type);
    void SfxAndMusic(int i);
    void SaveSettings();

    // Wardrobe (MainMenuWardrobe.cpp).
    void OnClickChangeSkin(int ii);
    void OnHead();
    void OnJacket();
    void OnPant();
    void OnHair();
    void OnHat();
    void OnShoes();
    void onChangeHead(int i);
    void onChangeJacket(int i);
    void onChangePant(int i);
    void onChangeSoes(int i);
    void onChangeHairOrHat(int i);
    void OnMask(Toggle* tg);
    void OnMaskChange(Toggle* tg);
    // The mask tab: OnMask, then the toggle shows the saved maskON without notifying.
    void ShowMaskToggle(Toggle* tg);
    bool CheckON(GameObject* obj, int i);
    bool CheckUnlocked(int id, const std::string& name);

  private:
    Sequence PrivacySequence();
    Sequence RateRequestSequence();
    Sequence RateRewardSequence();
    Sequence LoadingSequence();
    Sequence FillNameAfterStart();
    void OpenPage(const char* address);
    // The wardrobe's camera move towards CamP2 (CamPos 1) or CamP1 (CamPos 2).
    void MoveCamera();
    // The loaded profile; null when the menu did not start.
    SavePlayerData* profile() const;
    // The tab operation for one panel, comparing its items with the saved value.
    void RefreshTab(GameObject* panel, int savedValue);
    // A video-lockable slot's selection: item i chosen on panel and unlocked under prefix is
    // kept in field and worn through wear.
    void SelectLockableItem(GameObject* panel, int i, const char* prefix, int& field,
                            void (ClothManager::*wear)(int));
    bool started_ = false;  // the menu found "PlayerMenu" and "PlayerData"
    bool loading_ = false;
};
