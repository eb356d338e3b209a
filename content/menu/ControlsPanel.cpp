/*
 * Builds the controls and display page and wires it to its ControlsPage, which does the listening,
 * reading and saving. BindingRows makes one row per action of the default scheme and hands the
 * page the slot texts; LookAndDisplay stores the sliders and toggles in the page's fields. The
 * widgets keep no settings themselves: their callbacks go back to the page through a Ref that is
 * tested first. The finished page is switched off before it is returned.
 */
#include "content/menu/ControlsPanel.h"

#include <string>

#include "content/match/UiBuild.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/ControlsPage.h"

using namespace UiBuild;
using namespace MenuWidgets;

namespace {
const Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0};
// kRowsTop and kRowStep count from the top edge, and the two columns are centred on -kColumnX and
// kColumnX. A row is 190 + 3 * (118 + 6) = 562 wide, which leaves 78 units free between columns
// whose centres are 640 apart.
constexpr float kRowsTop = -128, kRowStep = 31, kColumnX = 320;
constexpr float kLabelWidth = 190, kSlotWidth = 118, kSlotGap = 6;

Text* Caption(Transform* parent, const char* name, Vector2 pos, Vector2 size,
              const std::string& text, int fontSize, Color color) {
    Text* t = Label(name, parent, kTop, pos, size, text, fontSize, color);
    t->alignment = TextAnchor::MiddleLeft;
    return t;
}

// Centre of a slot button in the column centred on `column`. For column -320 the row starts at
// -320 - 281 = -601, so slot 0 is at -601 + 190 + 59 = -352, slot 1 at -228 and slot 2 at -104.
float SlotX(float column, int slot) {
    const float rowLeft = column - (kLabelWidth + 3 * (kSlotWidth + kSlotGap)) / 2;
    return rowLeft + kLabelWidth + kSlotWidth / 2 + (float)slot * (kSlotWidth + kSlotGap);
}

void BindingRows(Transform* p, ControlsPage* page) {
    const ControlScheme defaults = ControlScheme::Default();
    // Rounded up, so with an odd count the left column takes the extra action: 15 actions give 8
    // on the left and 7 on the right.
    const size_t perColumn = (defaults.actions.size() + 1) / 2;
    Ref<ControlsPage> pg = page;
    const char* const heads[] = {"KEY", "SECOND KEY", "CONTROLLER"};
    for (float column : {-kColumnX, kColumnX}) {
        for (int slot = 0; slot < 3; ++slot)
            Label(std::string("Head") + heads[slot] + (column < 0 ? "L" : "R"), p, kTop,
                  {SlotX(column, slot), kRowsTop + kRowStep}, {kSlotWidth, 26}, heads[slot], 15,
                  MenuStyle::kMuted);
    }
    for (size_t i = 0; i < defaults.actions.size(); ++i) {
        const ActionBinding& a = defaults.actions[i];
        const float column = i < perColumn ? -kColumnX : kColumnX;
        // The right column starts again at the top. Row 9 lies at -407; a row 10 would lie at -438
        // and run into the first slider line, which LookAndDisplay puts at -450.
        const float y = kRowsTop - kRowStep * (float)(i < perColumn ? i : i - perColumn);
        const float labelX =
            column - (kLabelWidth + 3 * (kSlotWidth + kSlotGap)) / 2 + kLabelWidth / 2;
        Caption(p, ("Label" + a.action).c_str(), {labelX, y}, {kLabelWidth, 28}, a.label, 17,
                MenuStyle::kText);
        ControlsPage::Row row;
        row.action = a.action;
        for (int slot = 0; slot < 3; ++slot) {
            // The index is cast straight to the enum, so BindSlot's values 0 to 2 must keep the
            // order of the captions in heads.
            const BindSlot which = (BindSlot)slot;
            // The callback takes its own copy of the action's name, because `a` refers into the
            // local default scheme, which is gone once this function returns.
            Button* b = MakeButton(
                a.action + "Slot" + std::to_string(slot), p, kTop, {SlotX(column, slot), y},
                {kSlotWidth, 27}, "-",
                [pg, action = a.action, which] {
                    if (pg) pg->Listen(action, which);
                },
                MenuStyle::kButton, MenuStyle::kText, 15);
            // The page gets the caption's Text rather than the button, so it can replace the "-"
            // placeholder with the name of the bound key.
            row.slot[slot] = b->GetComponentInChildren<Text>(true);
        }
        page->rows.push_back(row);
    }
}

// Makes a row of toggles sharing one group and returns them in caption order, so an index in the
// result is the index of the choice. start.x is the row's left edge: with start.x 220 and width
// 180 the centres are at 310 and 498.
std::vector<Ref<Toggle>> Choices(Transform* p, Transform* groups, const std::string& name,
                                 Vector2 start, float width,
                                 const std::vector<std::string>& captions,
                                 std::function<void()> changed) {
    ToggleGroup* group = GameObject::Create(name, groups)->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> out;
    for (size_t i = 0; i < captions.size(); ++i)
        out.push_back(MakeChoice(name + std::to_string(i), p, kTop,
                                 {start.x + width / 2 + (float)i * (width + 8), start.y},
                                 {width, 34}, captions[i], group, [changed](bool on) {
                                     // Changing the choice turns one toggle off and another on;
                                     // reacting only to the one turned on gives a single call per
                                     // change.
                                     if (on) changed();
                                 }));
    return out;
}

void LookAndDisplay(Transform* p, Transform* groups, ControlsPage* page) {
    Ref<ControlsPage> pg = page;
    // Shared by both look sliders, the dead zone and invert Y: it does not say which one changed,
    // so ReadLook has to read them from the page's fields. ReadDisplay serves the display options
    // in the same way.
    auto look = [pg] {
        if (pg) pg->ReadLook();
    };
    auto display = [pg] {
        if (pg) pg->ReadDisplay();
    };
    const float top = -450, step = 40, width = 560;
    page->deadZone = MakeSlider("DeadZone", p, kTop, {-kColumnX, top}, width, "STICK DEAD ZONE",
                                ControlScheme::kDeadZoneMin, ControlScheme::kDeadZoneMax, 2, look);
    page->mouseLook = MakeSlider("MouseLook", p, kTop, {-kColumnX, top - step}, width, "MOUSE LOOK",
                                 ControlScheme::kLookMin, ControlScheme::kLookMax, 2, look);
    page->stickLook =
        MakeSlider("StickLook", p, kTop, {-kColumnX, top - 2 * step}, width, "STICK LOOK",
                   ControlScheme::kLookMin, ControlScheme::kLookMax, 2, look);
    // The right block runs from 40 to 600: captions fill 40 to 220 and choices start at 220. The
    // five frame caps need 5 * 66 + 4 * 8 = 362 units and end at 582, so a sixth would pass the
    // edge.
    const float left = kColumnX - width / 2, choices = left + 180;
    Caption(p, "InvertCaption", {left + 90, top}, {180, 34}, "INVERT Y", 19, MenuStyle::kMuted);
    page->invertY = Choices(p, groups, "InvertY", {choices, top}, 90, {"OFF", "ON"}, look);
    Caption(p, "WindowCaption", {left + 90, top - step}, {180, 34}, "WINDOW", 19,
            MenuStyle::kMuted);
    page->displayMode = Choices(p, groups, "DisplayMode", {choices, top - step}, 180,
                                {"WINDOWED", "BORDERLESS"}, display);
    Caption(p, "CapCaption", {left + 90, top - 2 * step}, {180, 34}, "FRAME CAP", 19,
            MenuStyle::kMuted);
    page->frameRateCap = Choices(p, groups, "FrameRateCap", {choices, top - 2 * step}, 66,
                                 {"30", "60", "120", "144", "NONE"}, display);
    page->renderScale = MakeSlider("RenderScale", p, kTop, {kColumnX, top - 3 * step}, width,
                                   "RENDER SCALE %", 50, 100, 0, display);
    page->renderScale->wholeNumbers = true;
}
}  // namespace

GameObject* BuildControlsPanel(Transform* canvas, GameObject* settingsPanel) {
    // The toggle groups hang from the canvas, not from the page, so switching the page off leaves
    // them active.
    Transform* groups = Node("ControlsGroups", canvas, {0, 0}, {0, 0}, {0, 0});
    Image* panel =
        Panel("ControlsMenu", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.06f, 0.08f, 0.11f, 1));
    panel->rectTransform()->StretchToParent();
    Transform* p = panel->transform();
    ControlsPage* page = panel->gameObject()->AddComponent<ControlsPage>();
    page->returnTo = settingsPanel;
    Text* title = Label("Title", p, kTop, {0, -40}, {700, 50}, "CONTROLS AND DISPLAY", 36,
                        MenuStyle::kAccent);
    title->fontStyle = FontStyle::Bold;
    BindingRows(p, page);
    LookAndDisplay(p, groups, page);
    Text* status = Label("Status", p, kBottom, {0, 128}, {1200, 48}, "", 17, MenuStyle::kText);
    page->status = status;

    Ref<ControlsPage> pg = page;
    // The buttons' centres are 34 above the banner band and they are 48 high, which keeps their
    // lower edges 10 units clear of it.
    MakeButton("Reset", p, kBottom, {-kColumnX - 170, MenuStyle::kBannerBand + 34}, {200, 48},
               "RESET", [pg] {
                   if (pg) pg->ResetToDefaults();
               });
    MakeButton("Back", p, kBottom, {0, MenuStyle::kBannerBand + 34}, {200, 48}, "BACK", [pg] {
        if (pg) pg->Back();
    });
    MakeButton(
        "Save", p, kBottom, {kColumnX + 170, MenuStyle::kBannerBand + 34}, {200, 48}, "SAVE",
        [pg] {
            if (pg) pg->Save();
        },
        MenuStyle::kAccent, MenuStyle::kDark);
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}
