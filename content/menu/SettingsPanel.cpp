/*
 * Lays out the settings page on the canvas and connects its controls to MainMenu. Sliders come
 * from a table whose rows name the menu field to set, the operation to call and its argument;
 * quality and colour grading are toggle rows that pass the chosen index. Callbacks hold Refs and
 * test them before use, so a press without a menu does nothing. The page is built first and the
 * controls page and how-to-play panel after it, which puts them on top. The menu passed in must
 * not be null.
 */
#include "content/menu/SettingsPanel.h"

#include <string>

#include "content/match/UiBuild.h"
#include "content/menu/ControlsPanel.h"
#include "content/menu/HowToPlayPanel.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/ControlsPage.h"
#include "game/frontend/MainMenu.h"

using namespace UiBuild;
using namespace MenuWidgets;

namespace {
const Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr float kColumn = 520, kRow = 52;
const char* const kQualityNames[] = {"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH", "ULTRA"};

Text* Heading(Transform* parent, const char* name, Vector2 pos, const std::string& text) {
    Text* t = Label(name, parent, kTop, pos, {kColumn, 36}, text, 22, MenuStyle::kAccent);
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleLeft;
    return t;
}

struct SliderRow {
    const char* name;
    const char* caption;
    // A pointer to member, so one loop can fill a different field of the menu for each row.
    Ref<Slider> MainMenu::*field;
    bool volume;   // SfxAndMusic, else CamSensivity
    int selector;  // the operation's argument
    float lo, hi;
    int decimals;
};

void Sliders(Transform* panel, MainMenu* menu) {
    using namespace SettingsPanel;
    // Order matters: the first four rows go to the left column, the rest to the right. Selectors
    // count per operation, so CamH and SFX both pass 1, but to different methods.
    const SliderRow rows[] = {
        {"CamH", "CAMERA X", &MainMenu::CamH, false, 1, kSensitivityMin, kSensitivityMax, 2},
        {"CamV", "CAMERA Y", &MainMenu::CamV, false, 2, kSensitivityMin, kSensitivityMax, 2},
        {"AimH", "AIM X", &MainMenu::AimH, false, 3, kSensitivityMin, kSensitivityMax, 2},
        {"AimV", "AIM Y", &MainMenu::AimV, false, 4, kSensitivityMin, kSensitivityMax, 2},
        {"SFX", "EFFECTS", &MainMenu::SFX, true, 1, 0, 1, 2},
        {"MUSIC", "MUSIC", &MainMenu::MUSIC, true, 2, 0, 1, 2},
        {"CameraDist", "VIEW (M)", &MainMenu::CameraDist, false, 5, kViewDistanceMin,
         kViewDistanceMax, 0},
    };
    // The column centres come out at -290 and 290, so the columns span -550 to -30 and 30 to 550.
    const float left = -kColumn / 2 - 30, right = kColumn / 2 + 30, top = -170;
    Heading(panel, "ControlsHeading", {left, -120}, "CAMERA AND AIM");
    Heading(panel, "SoundHeading", {right, -120}, "SOUND AND VIEW");
    Ref<MainMenu> m = menu;
    // 7 is the length of rows and 4 the size of the left column; both must change with the table.
    // Row 3 lands at -170 - 3 * 52 = -326, and row 4 starts the right column at -170.
    for (int i = 0; i < 7; ++i) {
        const SliderRow& r = rows[i];
        const bool firstColumn = i < 4;
        const Vector2 pos{firstColumn ? left : right,
                          top - kRow * (float)(firstColumn ? i : i - 4)};
        // The flag and selector are copied into the callback, because the table is gone once this
        // function returns.
        menu->*(r.field) = MakeSlider(r.name, panel, kTop, pos, kColumn, r.caption, r.lo, r.hi,
                                      r.decimals, [m, volume = r.volume, sel = r.selector] {
                                          if (!m) return;
                                          if (volume)
                                              m->SfxAndMusic(sel);
                                          else
                                              m->CamSensivity(sel);
                                      });
    }
}

// A row of choices in one group; choosing one (on) runs pick with its index.
std::vector<Ref<Toggle>> Choices(Transform* panel, Transform* groups, const char* groupName,
                                 float y, const std::vector<std::string>& captions, float width,
                                 MainMenu* menu, void (MainMenu::*pick)(int)) {
    ToggleGroup* group = GameObject::Create(groupName, groups)->AddComponent<ToggleGroup>();
    Ref<MainMenu> m = menu;
    std::vector<Ref<Toggle>> out;
    const float gap = 12, left = -kColumn - 30;  // in line with the left column
    for (size_t i = 0; i < captions.size(); ++i) {
        // x is the centre of a choice: at width 150 the first is at -550 + 75 = -475 and the next
        // 162 further. Six of them end at 410.
        const float x = left + width / 2 + (float)i * (width + gap);
        out.push_back(MakeChoice(std::string(groupName) + std::to_string(i), panel, kTop, {x, y},
                                 {width, 50}, captions[i], group, [m, pick, i](bool on) {
                                     // Switching one choice on turns the group's previous one off,
                                     // which also notifies; only the one going on may call pick.
                                     if (m && on) (m.get()->*pick)((int)i);
                                 }));
    }
    return out;
}
}  // namespace

GameObject* BuildSettingsPanel(Transform* canvas, MainMenu* menu) {
    // Groups on an object that is always active: none starts while its toggles are shown and
    // switches one on (and a setting with it) by itself.
    Transform* groups = Node("SettingsGroups", canvas, {0, 0}, {0, 0}, {0, 0});
    Image* panel =
        Panel("SettingMenu", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.06f, 0.08f, 0.11f, 1));
    panel->rectTransform()->StretchToParent();
    menu->SettingMenu = panel->gameObject();
    Transform* p = panel->transform();
    Text* title = Label("Title", p, kTop, {0, -60}, {600, 60}, "SETTINGS", 44, MenuStyle::kAccent);
    title->fontStyle = FontStyle::Bold;
    Sliders(p, menu);

    std::vector<std::string> levels;
    // The names cover six levels; the test keeps the index inside the array, and a seventh level
    // is shown as LEVEL 7.
    for (int i = 0; i < QualitySettings::levelCount(); ++i)
        levels.push_back(i < 6 ? kQualityNames[i] : "LEVEL " + std::to_string(i + 1));
    Heading(p, "QualityHeading", {-kColumn / 2 - 30, -380}, "GRAPHICS QUALITY");
    menu->GFQ = Choices(p, groups, "GFQ", -430, levels, 150, menu, &MainMenu::OnGraphicsChanged);
    Heading(p, "ColourHeading", {-kColumn / 2 - 30, -490}, "COLOUR GRADING");
    menu->ColorG =
        Choices(p, groups, "ColorG", -540, {"OFF", "ON"}, 150, menu, &MainMenu::OnColorGChange);

    Ref<MainMenu> m = menu;
    // Centre -440 and width 220 put the left edge at -550, in line with the left column; SAVE
    // mirrors it at the right.
    MakeButton("Back", p, kBottom, {-kColumn - 30 + 110, MenuStyle::kBannerBand + 44}, {220, 56},
               "BACK", [m] {
                   if (m) m->OnClickSettingBack();
               });
    MakeButton(
        "Save", p, kBottom, {kColumn + 30 - 110, MenuStyle::kBannerBand + 44}, {220, 56}, "SAVE",
        [m] {
            if (m) m->SaveSettings();
        },
        MenuStyle::kAccent, MenuStyle::kDark);
    // Keys, pads and the window: a page of its own over the settings.
    GameObject* controls = BuildControlsPanel(canvas, panel->gameObject());
    Ref<ControlsPage> page = controls->GetComponent<ControlsPage>();
    Ref<GameObject> settings = panel->gameObject();
    MakeButton("ControlsPage", p, kBottom, {0, MenuStyle::kBannerBand + 44}, {300, 56},
               "CONTROLS & DISPLAY", [page, settings] {
                   // Tested before the settings are hidden, so a missing page does not leave the
                   // user with neither open.
                   if (!page) return;
                   if (GameObject* s = settings.get()) s->SetActive(false);
                   page->Open();
               });
    panel->gameObject()->SetActive(false);
    // A new profile's first start: how to play, over everything until the first press.
    BuildHowToPlayPanel(canvas);
    return panel->gameObject();
}
