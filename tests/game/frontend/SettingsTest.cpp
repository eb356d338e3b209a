// The main menu's settings panel: what it shows, what its controls change, and what is kept
// across launches only once saved.
#include <gtest/gtest.h>

#include <string>

#include "SettingsTestValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/MainMenu.h"
#include "game/persistence/SavePlayerData.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// One menu visit on a profile folder: the profile's first-launch step has run, then a
// settings panel with the menu's sliders (the ranges of the menu scene) and toggles is
// wired to a MainMenu. No frame runs after that, so only the settings operations act.
struct MenuVisit {
    Runtime rt;
    MainMenu* menu = nullptr;
    SavePlayerData* profile = nullptr;
    Camera* camera = nullptr;

    // The profile gets its frame and its load() before the menu exists. The references a scene
    // would supply are then set by hand, since no later frame runs that could look them up.
    explicit MenuVisit(const TempDir& dir, int qualityToggles = 6) {
        PrefsSystem::Install(rt, dir.str());
        profile = GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        rt.RunFrame();
        profile->load();

        GameObject* holder = GameObject::Create("Menu");
        menu = holder->AddComponent<MainMenu>();
        menu->playerData = profile;
        menu->Main = GameObject::Create("Main");
        menu->Scene = GameObject::Create("Backdrop");
        menu->SettingMenu = GameObject::Create("SettingMenu");
        menu->SettingMenu->SetActive(false);
        // The pointers to members let one loop create each slider and store it in the matching
        // MainMenu field.
        const struct {
            Ref<Slider> MainMenu::*slider;
            float min, max;
            int type;  // CamSensivity type, or -1/-2 for SfxAndMusic 1/2
        } sliders[] = {
            {&MainMenu::CamH, 0.1f, 2.f, 1},
            {&MainMenu::CamV, 0.1f, 2.f, 2},
            {&MainMenu::AimH, 0.1f, 2.f, 3},
            {&MainMenu::AimV, 0.1f, 2.f, 4},
            {&MainMenu::SFX, 0.f, 1.f, -1},
            {&MainMenu::MUSIC, 0.f, 1.f, -2},
            {&MainMenu::CameraDist, 100.f, 1000.f, 5},
        };
        for (const auto& s : sliders) {
            Slider* slider = GameObject::Create("Slider", menu->SettingMenu->transform())
                                 ->AddComponent<Slider>();
            slider->minValue = s.min;
            slider->maxValue = s.max;
            // The listener outlives this constructor, so it copies the type and the menu pointer.
            // A captured reference to `s` would point into the local table after it is gone.
            const int type = s.type;
            MainMenu* m = menu;
            // The slider's new value is ignored: the menu is told only which setting changed and
            // reads the value from its own slider field. The type -2, for example, becomes
            // SfxAndMusic(2), which reads MUSIC. The field must therefore be assigned before a
            // slider is moved.
            slider->onValueChanged.AddListener([m, type](float) {
                if (type > 0)
                    m->CamSensivity(type);
                else
                    m->SfxAndMusic(-type);
            });
            (*menu).*s.slider = slider;
        }
        // These callbacks capture `this`, so a MenuVisit must stay where it was built.
        menu->GFQ =
            Choices("Quality", qualityToggles, [this](int i) { menu->OnGraphicsChanged(i); });
        menu->ColorG = Choices("Grading", 2, [this](int i) { menu->OnColorGChange(i); });
    }

    // Builds one group of n toggles under the settings panel and returns them in index order, so a
    // toggle's position in the vector is also the number passed to `chosen`.
    std::vector<Ref<Toggle>> Choices(const char* name, int n, std::function<void(int)> chosen) {
        GameObject* g = GameObject::Create(name, menu->SettingMenu->transform());
        ToggleGroup* group = g->AddComponent<ToggleGroup>();
        std::vector<Ref<Toggle>> out;
        for (int i = 0; i < n; ++i) {
            Toggle* t = GameObject::Create("Toggle", g->transform())->AddComponent<Toggle>();
            t->SetGroup(group);
            // Choosing one toggle also switches the previous one off, which notifies too. Without
            // the `on` check the old index would be reported as a choice. `chosen` is copied
            // because the parameter ends with this call.
            t->onValueChanged.AddListener([chosen, i](bool on) {
                if (on) chosen(i);
            });
            out.push_back(t);
        }
        return out;
    }
};
}  // namespace

TEST(SettingsTest, OpeningThePanelShowsTheFirstLaunchSettings) {
    TempDir dir;
    MenuVisit v(dir);
    v.menu->OnClickSetting();
    EXPECT_FALSE(v.menu->Main->activeSelf());
    EXPECT_FALSE(v.menu->Scene->activeSelf());
    EXPECT_TRUE(v.menu->SettingMenu->activeSelf());
    ExpectFirstLaunchSliders({v.menu->CamH.get(), v.menu->CamV.get(), v.menu->AimH.get(),
                              v.menu->AimV.get(), v.menu->SFX.get(), v.menu->MUSIC.get(),
                              v.menu->CameraDist.get()});
    EXPECT_EQ(ToggleOnIndex(v.menu->GFQ), 2);
    EXPECT_EQ(ToggleOnIndex(v.menu->ColorG), 1);

    v.menu->OnClickSettingBack();
    EXPECT_TRUE(v.menu->Main->activeSelf());
    EXPECT_TRUE(v.menu->Scene->activeSelf());
    EXPECT_FALSE(v.menu->SettingMenu->activeSelf());
}

// Each selector is called directly, and then all seven profile fields are compared with a copy
// taken before. The selected field must equal its slider, and the other six must be unchanged.
TEST(SettingsTest, EachSliderMovesOnlyItsOwnField) {
    const struct {
        int type;  // CamSensivity type, or -1/-2 for SfxAndMusic 1/2, 0 for neither
        Ref<Slider> MainMenu::*slider;
        float SavePlayerData::*field;
    } cases[] = {
        {1, &MainMenu::CamH, &SavePlayerData::CamSX},
        {2, &MainMenu::CamV, &SavePlayerData::CamSY},
        {3, &MainMenu::AimH, &SavePlayerData::AimSX},
        {4, &MainMenu::AimV, &SavePlayerData::AimSY},
        {5, &MainMenu::CameraDist, &SavePlayerData::CamDist},
        {-1, &MainMenu::SFX, &SavePlayerData::SFX},
        {-2, &MainMenu::MUSIC, &SavePlayerData::MUSIC},
    };
    float SavePlayerData::*all[] = {&SavePlayerData::CamSX,  &SavePlayerData::CamSY,
                                    &SavePlayerData::AimSX,  &SavePlayerData::AimSY,
                                    &SavePlayerData::SFX,    &SavePlayerData::MUSIC,
                                    &SavePlayerData::CamDist};
    for (const auto& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.type));
        TempDir dir;
        MenuVisit v(dir);
        v.menu->OnClickSetting();
        SavePlayerData before = *v.profile;
        Slider* s = ((*v.menu).*c.slider).get();
        // Moving the slider silently keeps its listener out, so only the call below can change the
        // profile. Each minimum differs from the first-launch value (0.1 against 0.6 or 0.5, 0
        // against 1, 100 against 1000), so an ignored selector fails as well.
        s->SetValueWithoutNotify(s->minValue);
        if (c.type > 0)
            v.menu->CamSensivity(c.type);
        else
            v.menu->SfxAndMusic(-c.type);
        for (float SavePlayerData::*f : all)
            EXPECT_FLOAT_EQ((*v.profile).*f, f == c.field ? s->minValue : before.*f);
    }
    // Selectors beyond the table change nothing.
    TempDir dir;
    MenuVisit v(dir);
    v.menu->OnClickSetting();
    // Both sliders now disagree with the profile, which holds 0.6 and 1. A bad selector that fell
    // through to either of them would show up as a changed field.
    for (Ref<Slider> MainMenu::*sl : {&MainMenu::CamH, &MainMenu::SFX})
        ((*v.menu).*sl)->SetValueWithoutNotify(0.3f);
    SavePlayerData before = *v.profile;
    // Here -1 is passed as it is. The negative numbers are only this test's notation for
    // SfxAndMusic and mean nothing to CamSensivity.
    for (int type : {0, 6, -1}) v.menu->CamSensivity(type);
    for (int i : {0, 3}) v.menu->SfxAndMusic(i);
    for (float SavePlayerData::*f : all) EXPECT_FLOAT_EQ((*v.profile).*f, before.*f);
}

// Three launches share one folder, and the inner scopes end each runtime before the next one
// starts. The second launch shows the unsaved 1.5 is gone, then saves it, and the third finds it.
TEST(SettingsTest, ChangesWithoutSaveAreLostAtTheNextLaunch) {
    TempDir dir;
    {
        MenuVisit v(dir);
        v.menu->OnClickSetting();
        v.menu->CamH->SetValue(1.5f);
        v.menu->GFQ[5]->SetIsOn(true);
        v.menu->OnClickSettingBack();
        EXPECT_FLOAT_EQ(v.profile->CamSX, 1.5f) << "kept for the rest of the visit";
        EXPECT_EQ(v.profile->GraphicsQuility, 5);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "quality applies at once";
    }
    {
        MenuVisit v(dir);
        EXPECT_FLOAT_EQ(v.profile->CamSX, 0.6f);
        EXPECT_EQ(v.profile->GraphicsQuility, 2);
        v.menu->OnClickSetting();
        v.menu->CamH->SetValue(1.5f);
        LogCapture log;
        v.menu->SaveSettings();
        EXPECT_TRUE(log.Contains("Saved"));
    }
    MenuVisit v(dir);
    EXPECT_FLOAT_EQ(v.profile->CamSX, 1.5f) << "saved settings survive the restart";
}

TEST(SettingsTest, StoredChoicesAreClampedToWhatTheTogglesShow) {
    const struct {
        int GQ, CG;
        int quality, grading;
    } cases[] = {{9, 1, 5, 1}, {-1, 0, 0, 0}, {2, 7, 2, 0}, {4, 1, 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("GQ " + std::to_string(c.GQ) + ", CG " + std::to_string(c.CG));
        TempDir dir;
        MenuVisit v(dir);
        // The odd values go straight into the profile's fields, not through the prefs, so
        // LoadSettings alone has to correct them. With 9 the profile and the active level both
        // become 5, while a grading of 7 turns the camera's grading off.
        v.profile->GraphicsQuility = c.GQ;
        v.profile->ColorGrading = c.CG;
        v.menu->LoadSettings();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
        EXPECT_EQ(v.profile->GraphicsQuility, c.quality);
        EXPECT_EQ(v.camera->colorGrading, c.grading == 1);
        // The toggles are read only after the panel opens, because opening it is what sets them
        // from the profile.
        v.menu->OnClickSetting();
        EXPECT_EQ(ToggleOnIndex(v.menu->GFQ), c.quality);
        EXPECT_EQ(ToggleOnIndex(v.menu->ColorG), c.grading);
    }
}

// With two toggles the valid indices are 0 and 1, so quality 2 has none to switch on. No neighbour
// is chosen instead, and ToggleOnIndex returns -1.
TEST(SettingsTest, APanelWithTooFewTogglesIsALogLineNotACrash) {
    TempDir dir;
    MenuVisit v(dir, /*qualityToggles=*/2);
    // CamV is taken away as well, to show that one missing slider is logged and does not stop the
    // remaining controls from being filled.
    v.menu->CamV = nullptr;
    LogCapture log;
    v.menu->OnClickSetting();  // stored quality 2 has no toggle here
    EXPECT_TRUE(log.Contains("no quality toggle 2"));
    EXPECT_TRUE(log.Contains("slider CamV is missing"));
    EXPECT_EQ(ToggleOnIndex(v.menu->GFQ), -1);
    EXPECT_FLOAT_EQ(v.menu->CamH->value(), 0.6f) << "the other controls still show";
}

// Each of the four operations must cope with a null profile. SaveSettings has to name the reason
// and must not log "Saved", since nothing was written.
TEST(SettingsTest, WithoutAProfileTheOperationsSayWhyAndDoNothing) {
    TempDir dir;
    MenuVisit v(dir);
    v.menu->playerData = nullptr;
    LogCapture log;
    v.menu->LoadSettings();
    v.menu->OnClickSetting();
    v.menu->CamSensivity(1);
    v.menu->SaveSettings();
    EXPECT_TRUE(log.Contains("MainMenu.SaveSettings: no profile"));
    EXPECT_FALSE(log.Contains("Saved"));
}
