// The controls page and the first start's how-to-play card in the menu scene, driven as a
// player drives them. The page: opened from the settings, a slot picked and a key pressed,
// the trigger taken by another action, the look and display options, SAVE into the profile,
// RESET and BACK. The card: the device last used, put away for good by the first press.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/ControlsPage.h"
#include "game/frontend/HowToPlayCard.h"
#include "game/frontend/StoredControls.h"
#include "support/SharedCache.h"
#include "support/TempDir.h"

namespace {
// Every test gets a fresh profile and its own runtime. The profile is declared first and so
// outlives the runtime that was set up with it.
struct ControlsPageTest : ::testing::Test {
    TempDir profile;
    Runtime rt;
    InputSystem* input = nullptr;
    Transform* menu = nullptr;

    // Preferences, cache directory and input must be in place before the menu scene loads. The
    // three keys are set beforehand too, so the menu finds them on loading. The how-to-play card's
    // key is not among them, which is why the card is showing when a test begins.
    void SetUp() override {
        PrefsSystem::Install(rt, profile.str());
        Scenes::SetCacheDir(rt, SharedTestCache());
        Scenes::RegisterAll(rt);
        for (const char* k : {"InitValues", "Rate", "msg1"}) PlayerPrefs::SetInt(k, 1);
        input = InputSystem::Install(rt);
        rt.LoadSceneImmediate(Scenes::Menu);
        rt.RunFrame();
        GameObject* g = GameObject::Find("Menu");
        ASSERT_NE(g, nullptr);
        menu = g->transform();
    }
    // Finds a control by its path below the menu, hidden ones included. A wrong path is reported
    // as a failure and gives null.
    GameObject* Control(const char* path) {
        Transform* t = menu->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    // Clicks the way a player does, through the event system at the middle of the control on
    // screen, and then runs a frame so the menu can react. A hidden control is an error. The
    // assertions leave only this helper, so the calling test carries on after such a failure.
    void Press(const char* path) {
        GameObject* control = Control(path);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->activeInHierarchy()) << path << " is hidden";
        const Vector2 at = static_cast<RectTransform*>(control->transform())->screenRect().center();
        EventSystem::current()->PointerDown(0, at);
        EventSystem::current()->PointerUp(0, at);
        rt.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame();
    }
    // Press and release fall in separate frames, so that the key is seen as held for one of them.
    void Key(KeyCode k) {
        input->KeyEvent(k, true);
        Frames(1);
        input->KeyEvent(k, false);
        Frames(1);
    }
    ControlsPage* Page() {
        GameObject* g = Control("ControlsMenu");
        return g ? g->GetComponent<ControlsPage>() : nullptr;
    }
    // Reads the label of a slot, for example ControlsMenu/JumpSlot0/Text. If there is no such
    // slot, the fixed answer makes the comparison fail with a readable message instead of a crash.
    // Slot 2 is the one for the controller.
    std::string Slot(const char* action, int slot) {
        Transform* t = menu->Find(std::string("ControlsMenu/") + action + "Slot" +
                                  std::to_string(slot) + "/Text");
        return t ? t->gameObject()->GetComponent<Text>()->text : "(none)";
    }
    std::string Status() { return Control("ControlsMenu/Status")->GetComponent<Text>()->text; }
    // The page can be reached only through the settings, since Press refuses controls that are
    // hidden.
    void Open() {
        Press("Main/Settings");
        Press("SettingMenu/ControlsPage");
    }
};
}  // namespace

TEST_F(ControlsPageTest, AKeyPickedForASlotMovesFromItsOldActionAndIsStoredBySave) {
    Open();
    ASSERT_TRUE(Control("ControlsMenu")->activeSelf());
    EXPECT_FALSE(Control("SettingMenu")->activeSelf());
    EXPECT_EQ(Slot("Jump", 0), "Space");
    EXPECT_EQ(Slot("Forward", 2), "Left Stick");

    Press("ControlsMenu/JumpSlot0");
    // The dots show that the slot is waiting for a key.
    EXPECT_EQ(Slot("Jump", 0), "...");
    Frames(2);  // the click's own release is no new key
    EXPECT_EQ(Slot("Jump", 0), "...");
    Key(KeyCode::R);
    EXPECT_EQ(Slot("Jump", 0), "R");
    // A key serves one action at a time on this page, so giving R to the jump empties the reload's
    // slot, shown as a dash.
    EXPECT_EQ(Slot("Reload", 0), "-");
    EXPECT_NE(Status().find("R moved from RELOAD to JUMP"), std::string::npos) << Status();

    // At once, before SAVE: R jumps, Space does not.
    input->KeyEvent(KeyCode::R, true);
    Frames(1);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    input->KeyEvent(KeyCode::R, false);
    Frames(1);

    // The reload's controller slot takes the right trigger from the fire.
    Press("ControlsMenu/ReloadSlot2");
    Frames(2);
    // A trigger is an axis and not a button, so it is pushed to its full value for a frame to be
    // picked up, then let go.
    input->ControllerAxis(AxisSource::GamepadRightTrigger, 1.f);
    Frames(1);
    input->ControllerAxis(AxisSource::GamepadRightTrigger, 0.f);
    EXPECT_EQ(Slot("Reload", 2), "Right Trigger");
    EXPECT_EQ(Slot("Fire", 2), "-");

    // Escape stops listening and changes nothing.
    Press("ControlsMenu/AimSlot1");
    Frames(2);
    Key(KeyCode::Escape);
    EXPECT_EQ(Slot("Aim", 1), "-");
    EXPECT_FALSE(Page()->listening());

    // The number at the end of a control's name is the option's index: FrameRateCap1 is the cap of
    // 60 and DisplayMode1 is full screen.
    Press("ControlsMenu/InvertY1");
    Press("ControlsMenu/FrameRateCap1");
    Press("ControlsMenu/DisplayMode1");
    // Display options take effect when they are clicked, and the stored values are checked only
    // after SAVE.
    EXPECT_EQ(RenderSettings::current().frameRateCap, 60);
    EXPECT_TRUE(RenderSettings::current().fullscreen);
    Press("ControlsMenu/Save");
    const std::string stored = PlayerPrefs::GetString(StoredControls::kKey);
    // Each action has a line with its two keys and its controller input. Jump now has 114, the
    // code of R, no second key, and its controller button as before. Reload has lost its key, so
    // both are 0, and a9 is the right trigger it took from the fire.
    EXPECT_NE(stored.find("bind Jump 114 0 b330"), std::string::npos) << stored;
    EXPECT_NE(stored.find("bind Reload 0 0 a9"), std::string::npos) << stored;
    EXPECT_NE(stored.find("inverty 1"), std::string::npos) << stored;
    EXPECT_EQ(PlayerPrefs::GetInt("FrameRateCap"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("DisplayMode"), 1);

    Press("ControlsMenu/Reset");
    EXPECT_EQ(Slot("Jump", 0), "Space");
    EXPECT_EQ(Slot("Reload", 0), "R");
    // RESET brings back the defaults on the page, but the profile keeps the earlier text until the
    // next SAVE.
    EXPECT_EQ(PlayerPrefs::GetString(StoredControls::kKey), stored) << "RESET alone stores nothing";
    Press("ControlsMenu/Back");
    EXPECT_FALSE(Control("ControlsMenu")->activeSelf());
    EXPECT_TRUE(Control("SettingMenu")->activeSelf());
}

TEST_F(ControlsPageTest, AStoredDoubledKeyIsShownInRed) {
    // The added line comes after the default one for Reload and replaces it, putting key 32,
    // Space, on an action besides the jump. Loading keeps such a double as it is, whereas picking
    // a key on the page would move it.
    PlayerPrefs::SetString(StoredControls::kKey,
                           ControlScheme::Default().ToText() + "bind Reload 32 0 b332\n");
    Open();
    EXPECT_EQ(Slot("Reload", 0), "Space");
    EXPECT_NE(Status().find("Space is on both JUMP and RELOAD"), std::string::npos) << Status();
    Transform* t = menu->Find("ControlsMenu/ReloadSlot0/Text");
    ASSERT_NE(t, nullptr);
    // Red is tested loosely, as much red and little green, so the exact shade can change.
    EXPECT_GT(t->gameObject()->GetComponent<Text>()->color.r, 0.9f);
    EXPECT_LT(t->gameObject()->GetComponent<Text>()->color.g, 0.5f);
}

TEST_F(ControlsPageTest, TheHowToPlayCardFollowsTheLastDeviceAndGoesForGoodAtTheFirstPress) {
    GameObject* card = Control("HowToPlay");
    ASSERT_TRUE(card->activeSelf()) << "a new profile's first start shows it";
    Text* title = menu->Find("HowToPlay/Title")->gameObject()->GetComponent<Text>();
    EXPECT_NE(title->text.find("KEYBOARD AND MOUSE"), std::string::npos) << title->text;

    // At 0.3 the stick does not count as use of the controller, and at 0.9 it does, so the limit
    // lies somewhere between the two.
    input->ControllerAxis(AxisSource::GamepadLeftX, 0.3f);  // a stick's drift
    Frames(2);
    EXPECT_NE(title->text.find("KEYBOARD"), std::string::npos) << title->text;
    input->ControllerAxis(AxisSource::GamepadLeftX, 0.9f);
    Frames(2);
    EXPECT_NE(title->text.find("CONTROLLER"), std::string::npos) << title->text;
    EXPECT_TRUE(card->activeSelf()) << "moving a stick is no press";

    // Unlike the stick, a button is a press: it hides the card and stores that it has been seen.
    input->ControllerButton(KeyCode::GamepadA, true);
    Frames(2);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(HowToPlayCard::kSeenKey), 1);

    // The next start of the menu keeps it away.
    rt.LoadSceneImmediate(Scenes::Menu);
    rt.RunFrame();
    // The reload made a new menu, so the card has to be looked up again; the earlier pointers
    // belong to the scene that was replaced.
    Transform* again = GameObject::Find("Menu")->transform()->Find("HowToPlay");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->gameObject()->activeSelf());
}

// A click with the free mouse goes to the menu's UI and never reaches the controls, so it is
// the event system that tells the card of it.
TEST_F(ControlsPageTest, AClickAnywhereOnTheMenuPutsTheCardAway) {
    GameObject* card = Control("HowToPlay");
    ASSERT_TRUE(card->activeSelf());
    // Frames alone must not close the card, so that its closing further down can be put down to
    // the click.
    Frames(2);
    EXPECT_TRUE(card->activeSelf()) << "no press yet";
    // No button is reported to the input system here, only to the event system, so the card can
    // have learned of the click from nowhere else. The pointer is -1, the mouse, where Press uses
    // 0.
    EventSystem::current()->PointerDown(-1, {640, 700});
    EventSystem::current()->PointerUp(-1, {640, 700});
    Frames(2);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(HowToPlayCard::kSeenKey), 1);
}
