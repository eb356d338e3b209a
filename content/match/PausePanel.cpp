/*
 * Builds the pause window in code and connects it to a PauseMenu component. BuildPausePanel
 * creates the canvas and the menu first, because Sliders and Choices store their controls in the
 * menu's fields and, like Buttons, register listeners that call back into it. The listeners hold a
 * Ref to the menu and test it before use, so an event arriving after the menu is gone does
 * nothing. The panel is built in full and then hidden, and the menu receives it as thisObject.
 */
#include "content/match/PausePanel.h"

#include <cstdio>
#include <functional>
#include <string>

#include "content/match/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEnums.h"
#include "game/frontend/PauseMenu.h"

using namespace UiBuild;

namespace {
const Vector2 kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};
const Color kWindow{0.07f, 0.09f, 0.12f, 1};
const Color kTrack{0.25f, 0.27f, 0.31f, 1};
const Color kAccent{0.95f, 0.7f, 0.1f, 1};
const Color kDim{0.75f, 0.78f, 0.82f, 1};
constexpr int kPanelSorting = 10;  // above the HUD's canvas

// One line of the settings column. The member pointer says which PauseMenu field receives the
// finished slider, so one loop can fill seven different fields.
struct SliderRow {
    const char* label;
    float min, max;
    Ref<Slider> PauseMenu::*field;
    std::function<void(PauseMenu&)> moved;  // the menu's operation for this slider
    const char* format;                     // how the value reads beside the slider
    float shownScale;
};

// Scales the value for display only; the slider keeps its own range. A sound value of 0.5 with
// scale 100 and format "%.0f%%" reads "50%". The format must take exactly one floating-point
// argument, and text beyond 31 characters is cut off.
std::string Shown(const SliderRow& row, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, row.format, value * row.shownScale);
    return buf;
}

// Label, track with fill and handle, and the value beside it, centred at (x, y).
Slider* SettingSlider(Transform* parent, const SliderRow& row, float x, float y,
                      Ref<PauseMenu> menu) {
    Text* name = Label(std::string(row.label) + "Label", parent, kCentre, {x - 120, y}, {170, 36},
                       row.label, 19, kDim);
    name->alignment = TextAnchor::MiddleLeft;
    Image* track =
        Panel(std::string(row.label) + "Slider", parent, kCentre, {x + 80, y}, {210, 12}, kTrack);
    Slider* s = track->gameObject()->AddComponent<Slider>();
    // The range is set before the value label below is made, since that label prints the slider's
    // current value.
    s->minValue = row.min;
    s->maxValue = row.max;
    RectTransform* fill = Fill("Fill", track->transform());
    fill->gameObject()->AddComponent<Image>()->color = kAccent;
    fill->gameObject()->GetComponent<Image>()->raycastTarget = false;
    RectTransform* handle = Node("Handle", track->transform(), {0, 0.5f}, {0, 0}, {16, 16});
    Image* knob = handle->gameObject()->AddComponent<Image>();
    knob->color = Color::white();
    s->fillRect = fill;
    s->handleRect = handle;
    s->targetGraphic = knob;
    Text* value = Label(std::string(row.label) + "Value", parent, kCentre, {x + 237, y}, {90, 36},
                        Shown(row, s->value()), 19);
    value->alignment = TextAnchor::MiddleRight;
    Ref<Text> valueRef = value;
    // The row is captured by copy because the table in Sliders is a local array that is gone by
    // the time the slider moves. The text is refreshed first, then the menu's operation runs.
    s->onValueChanged.AddListener([row, valueRef, menu](float v) {
        if (Text* t = valueRef.get()) t->text = Shown(row, v);
        if (PauseMenu* m = menu.get()) row.moved(*m);
    });
    return s;
}

// A choice with its check box; `chosen` runs when it turns on.
Toggle* Choice(Transform* parent, ToggleGroup* group, const std::string& label, Vector2 pos,
               float width, std::function<void()> chosen) {
    Image* bg = Panel(label, parent, kCentre, pos, {width, 34}, kTrack);
    Toggle* t = bg->gameObject()->AddComponent<Toggle>();
    RectTransform* box = Node("Box", bg->transform(), kLeft, {20, 0}, {20, 20});
    box->gameObject()->AddComponent<Image>()->color = Color(0.12f, 0.13f, 0.16f, 1);
    RectTransform* mark = Node("Checkmark", box, kCentre, {0, 0}, {14, 14});
    Image* check = mark->gameObject()->AddComponent<Image>();
    check->color = kAccent;
    check->raycastTarget = false;
    t->graphic = check;
    t->targetGraphic = bg;
    // The text starts at 40, clear of the box, and stops 4 short of the right edge. For a width of
    // 155 it is 111 wide and centred at 40 + 55.5 = 95.5.
    Text* text = Label("Label", bg->transform(), kLeft, {40 + (width - 44) / 2, 0},
                       {width - 44, 30}, label, 18);
    text->alignment = TextAnchor::MiddleLeft;
    t->SetGroup(group);
    // The event carries the new state, so a choice that turns off reports false; the test keeps it
    // from running its action.
    t->onValueChanged.AddListener([chosen](bool on) {
        if (on) chosen();
    });
    return t;
}

// Creates a holder stretched over the parent, with a group that keeps one choice on: clicking the
// active choice does not clear it.
ToggleGroup* Group(const std::string& name, Transform* parent) {
    RectTransform* holder = Fill(name, parent);
    ToggleGroup* g = holder->gameObject()->AddComponent<ToggleGroup>();
    g->allowSwitchOff = false;
    return g;
}

void Sliders(Transform* window, PauseMenu* menu) {
    Ref<PauseMenu> ref = menu;
    // The number passed to CamSensivity or SfxAndMusic tells the menu which slider moved, and it
    // does not follow the row order: the view distance comes last but passes 5. It has to match
    // the field in the same row.
    const SliderRow rows[] = {
        {"CAMERA X", 0.1f, 2.f, &PauseMenu::CamH, [](PauseMenu& m) { m.CamSensivity(1); }, "%.2f",
         1},
        {"CAMERA Y", 0.1f, 2.f, &PauseMenu::CamV, [](PauseMenu& m) { m.CamSensivity(2); }, "%.2f",
         1},
        {"AIM X", 0.1f, 2.f, &PauseMenu::AimH, [](PauseMenu& m) { m.CamSensivity(3); }, "%.2f", 1},
        {"AIM Y", 0.1f, 2.f, &PauseMenu::AimV, [](PauseMenu& m) { m.CamSensivity(4); }, "%.2f", 1},
        {"SOUND", 0.f, 1.f, &PauseMenu::SFX, [](PauseMenu& m) { m.SfxAndMusic(1); }, "%.0f%%", 100},
        {"MUSIC", 0.f, 1.f, &PauseMenu::MUSIC, [](PauseMenu& m) { m.SfxAndMusic(2); }, "%.0f%%",
         100},
        {"VIEW DISTANCE", 100.f, 1000.f, &PauseMenu::CamDist,
         [](PauseMenu& m) { m.CamSensivity(5); }, "%.0f m", 1},
    };
    Label("SettingsTitle", window, kCentre, {-215, 170}, {400, 34}, "CONTROLS AND SOUND", 20,
          kAccent);
    // Seven rows, 50 apart, run from 125 down to -175. An eighth would sit at -225 and run into
    // the buttons, whose top edge is at -214.
    float y = 125;
    for (const SliderRow& row : rows) {
        menu->*row.field = SettingSlider(window, row, -215, y, ref);
        y -= 50;
    }
}

void Choices(Transform* window, PauseMenu* menu) {
    Ref<PauseMenu> ref = menu;
    Label("QualityTitle", window, kCentre, {250, 170}, {360, 34}, "GRAPHICS QUALITY", 20, kAccent);
    const char* levels[] = {"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH", "ULTRA"};
    ToggleGroup* quality = Group("Quality", window);
    // The list stops at the number of quality levels or at the six names, whichever is smaller. A
    // choice's position in GFQ is the level index passed to OnGraphicsChanged, so the order must
    // not change.
    for (int i = 0; i < QualitySettings::levelCount() && i < 6; ++i) {
        // Two columns filled row by row: level 3 has column 3 % 2 = 1 and row 3 / 2 = 1, which
        // puts it at (335, 74).
        const Vector2 pos{170.f + 165.f * (float)(i % 2), 120.f - 46.f * (float)(i / 2)};
        menu->GFQ.push_back(Choice(quality->transform(), quality, levels[i], pos, 155, [ref, i] {
            if (PauseMenu* m = ref.get()) m->OnGraphicsChanged(i);
        }));
    }
    Label("GradingTitle", window, kCentre, {250, -40}, {360, 34}, "COLOUR GRADING", 20, kAccent);
    ToggleGroup* grading = Group("ColorGrading", window);
    const char* states[] = {"OFF", "ON"};
    // Index 0 is off and 1 is on, both in ColorG and in the call to OnColorGChange.
    for (int i = 0; i < 2; ++i)
        menu->ColorG.push_back(Choice(grading->transform(), grading, states[i],
                                      {170.f + 165.f * (float)i, -90}, 155, [ref, i] {
                                          if (PauseMenu* m = ref.get()) m->OnColorGChange(i);
                                      }));
}

void Buttons(Transform* window, PauseMenu* menu) {
    Ref<PauseMenu> ref = menu;
    struct Entry {
        const char* name;
        const char* text;
        float x;
        std::function<void(PauseMenu&)> run;
    };
    // The table is local, so each button's listener captures its own copy of the action rather
    // than a reference to the entry.
    const Entry entries[] = {
        {"Save", "SAVE", -230, [](PauseMenu& m) { m.OnSave(); }},
        // The panel shows the profile again once the match runs on.
        {"Resume", "RESUME", 0,
         [](PauseMenu& m) {
             // The match resumes first, and only then are the displayed values refreshed.
             m.OnResume();
             m.DesplayValue();
         }},
        {"Exit", "EXIT", 230, [](PauseMenu& m) { m.OnExit(); }},
    };
    for (const Entry& e : entries) {
        Button* b = TextButton(e.name, window, kCentre, {e.x, -242}, {200, 56}, e.text);
        std::function<void(PauseMenu&)> run = e.run;
        b->onClick.AddListener([ref, run] {
            if (PauseMenu* m = ref.get()) run(*m);
        });
    }
}
}  // namespace

PauseMenu* BuildPausePanel() {
    // The menu component sits on this root, while only the child panel is switched off, so hiding
    // the window leaves the object that carries the menu active.
    RectTransform* root = Node("PauseMenu", nullptr, kCentre, {0, 0}, {1280, 720});
    Canvas* canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->sortingOrder = kPanelSorting;
    PauseMenu* menu = root->gameObject()->AddComponent<PauseMenu>();

    // The panel dims the match behind it and takes the pointer from the HUD.
    RectTransform* panel = Fill("PausePanel", root);
    panel->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);
    Image* window = Panel("Window", panel, kCentre, {0, 0}, {900, 600}, kWindow);
    Label("Title", window->transform(), kCentre, {0, 250}, {600, 56}, "PAUSED", 40);
    Sliders(window->transform(), menu);
    Choices(window->transform(), menu);
    Buttons(window->transform(), menu);
    // Hidden only after all the controls exist, so the match starts without the pause window
    // showing.
    panel->gameObject()->SetActive(false);
    menu->thisObject = panel->gameObject();
    return menu;
}
