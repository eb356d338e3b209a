// The match's pause menu with its real panel: what it shows at start, pausing and resuming,
// leaving the match, and stored settings the panel cannot show as they are.
#include <gtest/gtest.h>

#include <string>

#include "SettingsTestValues.h"
#include "content/match/PausePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/PauseMenu.h"
#include "game/persistence/SavePlayerData.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Stored settings written before the match starts (as a previous launch left them).
struct Stored {
    // These defaults equal the first-launch values the tests expect (view distance 1000, quality
    // 2, grading 1), so a test that overrides one field changes only that setting.
    float CamDist = 1000;
    int GQ = 2;
    int CG = 1;
};

// One match launch on a profile: the profile object, the main camera, the HUD canvas
// (unless left out) and the pause menu with its panel, started by one frame.
struct PauseLaunch {
    Runtime rt;
    InputSystem* input = nullptr;
    Camera* camera = nullptr;
    PauseMenu* menu = nullptr;
    SavePlayerData* profile = nullptr;
    bool sceneZeroLoaded = false;
    // Starts at -1, which is neither frozen (0) nor running (1), so a scene that never loaded
    // cannot pass for either.
    float timeScaleAtSceneZero = -1;

    // The order matters: the prefs system must exist before settings are written, and these must
    // be stored before the single frame at the end starts the profile and the menu. Tests can
    // therefore read the results of the start as soon as the constructor returns.
    PauseLaunch(const TempDir& dir, const Stored* stored = nullptr, bool withHud = true) {
        PrefsSystem::Install(rt, dir.str());
        input = InputSystem::Install(rt);
        if (stored) {
            PlayerPrefs::SetInt("InitValues", 1);
            // The keys that Stored does not carry get their first-launch numbers (0.6, 0.5 and 1),
            // so only view distance, quality and grading can differ from a first launch.
            for (const char* k : {"CamSX", "CamSY"}) PlayerPrefs::SetFloat(k, 0.6f);
            for (const char* k : {"AimSX", "AimSY"}) PlayerPrefs::SetFloat(k, 0.5f);
            for (const char* k : {"SFX", "MUSIC"}) PlayerPrefs::SetFloat(k, 1.f);
            PlayerPrefs::SetFloat("CamDist", stored->CamDist);
            PlayerPrefs::SetInt("GQ", stored->GQ);
            PlayerPrefs::SetInt("CG", stored->CG);
            PlayerPrefs::Save();
        }
        // The callback keeps `this`, so a PauseLaunch must not be copied or moved. It reads the
        // time scale inside the load itself, because a reading after the frame would not show what
        // the scene started with.
        rt.RegisterScene(0, SceneEntry("Startup", [this](Scene&) {
                             sceneZeroLoaded = true;
                             timeScaleAtSceneZero = Time::timeScale();
                         }));
        profile = GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        // 300 differs from the 1000 and 400 the tests look for, so finding either of those proves
        // that the menu wrote to the camera.
        camera->farClipPlane = 300;
        if (withHud) GameObject::Create("CF2-Canvas");
        menu = BuildPausePanel();
        rt.RunFrame();
    }
    GameObject* panel() const { return menu->thisObject.get(); }
    // A press and release of the virtual "Pause" button; the release reads in the next frame.
    void PressPause() {
        VirtualInput::SetButtonDown("Pause");
        rt.RunFrame();
        VirtualInput::SetButtonUp("Pause");
        rt.RunFrame();
    }
};
}  // namespace

// Nothing is stored in the fresh folder, so the values come from the profile's own first-launch
// step and reach the panel during the one start frame.
TEST(PauseMenuTest, FirstLaunchSettingsReachTheControls) {
    TempDir dir;
    PauseLaunch m(dir);
    ExpectFirstLaunchSliders({m.menu->CamH.get(), m.menu->CamV.get(), m.menu->AimH.get(),
                              m.menu->AimV.get(), m.menu->SFX.get(), m.menu->MUSIC.get(),
                              m.menu->CamDist.get()});
    // The indices compared below mean something only in full sets of six and two toggles, so a
    // wrong count ends the test here.
    ASSERT_EQ(m.menu->GFQ.size(), 6u);
    ASSERT_EQ(m.menu->ColorG.size(), 2u);
    EXPECT_EQ(ToggleOnIndex(m.menu->GFQ), 2);
    EXPECT_EQ(ToggleOnIndex(m.menu->ColorG), 1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(m.camera->colorGrading);
    EXPECT_FLOAT_EQ(m.camera->farClipPlane, 1000.f) << "the view distance applies at start";
    EXPECT_FALSE(m.panel()->activeSelf()) << "hidden until paused";
}

// The menu asks for its target rate with vsync off, yet the next frame still lasts 1/60 s. Other
// tests count on that step, for example when 120 frames stand for two seconds.
TEST(PauseMenuTest, UncappedFrameRateIsAskedButAHeadlessFrameKeepsItsLength) {
    TempDir dir;
    PauseLaunch m(dir);
    EXPECT_EQ(Application::targetFrameRate(), PauseMenu::kTargetFrameRate);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    m.rt.RunFrame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
}

// A menu that toggled on each press would return to time scale 1 at the second press. Only
// OnResume may do that, and afterwards a new pause must work again.
TEST(PauseMenuTest, PausingTwiceKeepsTheMatchFrozenUntilResume) {
    TempDir dir;
    PauseLaunch m(dir);
    m.PressPause();
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(m.panel()->activeSelf());
    m.PressPause();
    EXPECT_EQ(Time::timeScale(), 0.f) << "a second pause keeps the match frozen";
    m.menu->OnResume();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(m.panel()->activeSelf());
    // The platform's pause key (Escape) pauses on its press.
    m.input->KeyEvent(KeyCode::Escape, true);
    m.rt.RunFrame();
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(m.panel()->activeSelf());
}

TEST(PauseMenuTest, WithoutTheHudCanvasPausingStillFreezesTheMatch) {
    TempDir dir;
    // Capturing starts before the launch because the line about the canvas is logged while the
    // constructor runs its frame.
    LogCapture log;
    PauseLaunch m(dir, nullptr, /*withHud=*/false);
    EXPECT_TRUE(log.Contains("CF2-Canvas"));
    m.PressPause();
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(m.panel()->activeSelf()) << "only the panel is not shown";
}

// OnExit sets the time scale at once but only requests the scene, which loads during the next
// frame. A scene loaded at scale 0 would start frozen, so the value recorded by the load callback
// is checked as well as the current one.
TEST(PauseMenuTest, ExitRestoresTheTimeScaleBeforeTheStartupSceneLoads) {
    TempDir dir;
    PauseLaunch m(dir);
    m.PressPause();
    m.menu->OnExit();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(m.sceneZeroLoaded) << "the scene changes at the end of the frame";
    m.rt.RunFrame();
    EXPECT_TRUE(m.sceneZeroLoaded);
    EXPECT_EQ(m.timeScaleAtSceneZero, 1.f);
}

// The stored 5000 exceeds the slider's maximum of 1000. Slider, profile and camera all take 1000
// at start, while the prefs keep 5000 until OnSave writes the profile back.
TEST(PauseMenuTest, AViewDistanceBeyondTheSliderIsClampedWrittenBackAndSavedAtSave) {
    TempDir dir;
    Stored stored;
    stored.CamDist = 5000;
    PauseLaunch m(dir, &stored);
    EXPECT_FLOAT_EQ(m.menu->CamDist->value(), 1000.f);
    EXPECT_FLOAT_EQ(m.profile->CamDist, 1000.f) << "the profile takes the slider's value";
    EXPECT_FLOAT_EQ(m.camera->farClipPlane, 1000.f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamDist"), 5000.f) << "nothing stored before SAVE";
    LogCapture log;
    m.menu->OnSave();
    EXPECT_TRUE(log.Contains("Saved"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamDist"), 1000.f);
}

// Quality and grading are treated differently. A stored quality of 9 becomes 5 in the toggle, the
// active level and the profile, with a warning. A stored grading of 7 only shows as off, and the
// profile keeps the 7.
TEST(PauseMenuTest, StoredChoicesTheTogglesCannotShowAreClamped) {
    const struct {
        int GQ, CG;
        int quality;  // the level used and the toggle on
        int grading;  // the colour-grading toggle on
        // Covers the quality warning only, so the row with grading 7 expects false.
        bool warned;
    } cases[] = {
        {9, 1, 5, 1, true},   // beyond the last level
        {-1, 0, 0, 0, true},  // below the first
        {3, 7, 3, 0, false},  // grading other than 1 is off
        {5, 1, 5, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("GQ " + std::to_string(c.GQ) + ", CG " + std::to_string(c.CG));
        TempDir dir;
        Stored stored;
        stored.GQ = c.GQ;
        stored.CG = c.CG;
        // The clamping happens during the launch, so the capture has to exist first.
        LogCapture log;
        PauseLaunch m(dir, &stored);
        EXPECT_EQ(ToggleOnIndex(m.menu->GFQ), c.quality);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
        EXPECT_EQ(m.profile->GraphicsQuility, c.quality);
        EXPECT_EQ(ToggleOnIndex(m.menu->ColorG), c.grading);
        EXPECT_EQ(m.camera->colorGrading, c.grading == 1);
        EXPECT_EQ(RenderSettings::current().colorGrading, c.grading == 1);
        EXPECT_EQ(m.profile->ColorGrading, c.CG) << "the stored grading value is kept";
        EXPECT_EQ(log.Contains("quality level"), c.warned);
    }
}

TEST(PauseMenuTest, ChoosingOnThePanelAppliesAtOnceButStoresOnlyAtSave) {
    TempDir dir;
    PauseLaunch m(dir);
    m.PressPause();
    // Switching toggle 4 on must switch toggle 2 off through the group, or ToggleOnIndex would
    // return -2 below.
    m.menu->GFQ[4]->SetIsOn(true);
    m.menu->ColorG[0]->SetIsOn(true);
    m.menu->CamH->SetValue(1.5f);
    m.menu->MUSIC->SetValue(0.25f);
    // The view distance takes two steps: the profile has 400 at once, but the camera stays at 1000
    // until OnSave applies it.
    m.menu->CamDist->SetValue(400.f);
    EXPECT_EQ(ToggleOnIndex(m.menu->GFQ), 4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_FALSE(m.camera->colorGrading);
    EXPECT_FLOAT_EQ(m.profile->CamSX, 1.5f);
    EXPECT_FLOAT_EQ(m.profile->MUSIC, 0.25f);
    EXPECT_FLOAT_EQ(m.profile->CamDist, 400.f);
    EXPECT_FLOAT_EQ(m.camera->farClipPlane, 1000.f) << "the view distance follows at SAVE";
    EXPECT_EQ(PlayerPrefs::GetInt("GQ"), 2);
    m.menu->OnSave();
    EXPECT_FLOAT_EQ(m.camera->farClipPlane, 400.f);
    EXPECT_EQ(PlayerPrefs::GetInt("GQ"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("CG"), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamSX"), 1.5f);
}

// The refresh counts game time, so two real seconds at scale 0 bring it no closer. After the
// resume the slider is unchanged at 0.45 s and updated at 0.45 + 0.1 = 0.55 s, which puts the
// delay between those two points.
TEST(PauseMenuTest, TheDelayedRefreshWaitsForTheResume) {
    TempDir dir;
    PauseLaunch m(dir);
    m.PressPause();
    // Writing the field directly triggers no slider callback, so only the refresh can bring 1.25
    // to the panel.
    m.profile->CamSX = 1.25f;  // changed elsewhere while the panel shows 0.6
    m.menu->DesplayValue();
    for (int i = 0; i < 120; ++i) m.rt.RunFrame();  // two seconds at time scale 0
    EXPECT_FLOAT_EQ(m.menu->CamH->value(), 0.6f);
    m.menu->OnResume();
    m.rt.RunSeconds(0.45);
    EXPECT_FLOAT_EQ(m.menu->CamH->value(), 0.6f);
    m.rt.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(m.menu->CamH->value(), 1.25f);
}
