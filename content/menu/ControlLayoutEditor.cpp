/*
 * Builds the menu page on which the player rearranges the touch controls, and returns the callback
 * that opens it. One MyControlLayout on the page's root does the editing; the toolbar's sliders
 * and buttons only call into it. The callbacks outlive the build call, so they hold Ref handles
 * and test them before use. Children are created from back to front: backdrop, outlines, toolbar,
 * controls.
 */
#include "content/menu/ControlLayoutEditor.h"

#include "content/controls/TouchControlSet.h"
#include "content/match/UiBuild.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/MyControlLayout.h"
#include "game/frontend/MainMenu.h"

using namespace UiBuild;
using namespace MenuWidgets;

namespace {
const Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1};

// Where the HUD keeps its fixed parts (content/match/MatchHud.cpp), so the player places
// the controls around them.
void HudOutlines(Transform* parent) {
    struct Outline {
        const char* name;
        Vector2 anchor, position, size;
    };
    // Positions are offsets of the centre from the anchor: the minimap outline, 240 wide at 140,
    // covers 20 to 260 units from the left and top edges. A HUD part that moves needs its row
    // changed here as well.
    const Outline outlines[] = {
        {"MiniMapOutline", {0, 1}, {140, -140}, {240, 240}},
        {"WeaponPanelOutline", {1, 0}, {-170, 75}, {300, 110}},
        {"StatusOutline", {0.5f, 0}, {0, 80}, {520, 120}},
    };
    for (const Outline& o : outlines)
        Panel(o.name, parent, o.anchor, o.position, o.size, Color(1, 1, 1, 0.06f))->raycastTarget =
            false;
}

// The sliders and buttons in a box at the centre of the screen, where no control sits by
// default.
void Toolbar(Transform* parent, MyControlLayout* layout, const std::function<void()>& close) {
    Image* box = Panel("Toolbar", parent, kCentre, {0, 10}, {620, 240}, MenuStyle::kPanel);
    Transform* t = box->transform();
    Text* status = Label("Status", t, kTop, {0, -26}, {580, 34}, "PICK A CONTROL, THEN DRAG IT", 19,
                         MenuStyle::kMuted);
    Ref<MyControlLayout> l = layout;
    Ref<Text> s = status;
    auto say = [s](const char* text) {
        if (s) s->text = text;
    };
    // The callback hands over no value, so the layout needs the slider pointer stored in
    // layout->scale; opacity works the same way through layout->alpha.
    layout->scale = MakeSlider("Size", t, kTop, {0, -74}, 560, "SIZE", 0.5f, 2, 2, [l] {
        if (l) l->ChanegScale();
    });
    layout->alpha = MakeSlider("Opacity", t, kTop, {0, -124}, 560, "OPACITY", 0, 1, 2, [l] {
        if (l) l->ChangeAlpha();
    });
    // Both sliders start at full size and opacity without notifying, so building the toolbar does
    // not run ChanegScale or ChangeAlpha.
    layout->scale->SetValueWithoutNotify(1);
    layout->alpha->SetValueWithoutNotify(1);
    struct Action {
        const char* name;
        const char* caption;
        std::function<void()> run;
        bool primary = false;  // drawn in the accent colour
    };
    const Action actions[] = {
        {"Save", "SAVE",
         [l, say] {
             if (l) l->Save();
             say("LAYOUT SAVED");
         },
         true},
        {"Reset", "RESET",
         [l, say] {
             if (l) l->loadDefault();
             say("DEFAULT LAYOUT: SAVE TO KEEP IT");
         }},
        {"Undo", "UNDO",
         [l, say] {
             if (l) l->LoadUser();
             say("BACK TO THE SAVED LAYOUT");
         }},
        {"Back", "BACK", close},
    };
    // Four buttons 140 wide at a step of 150 have their centres at -225, -75, 75 and 225, so the
    // row spans -295 to 295 inside the 620-wide box. A fifth would not fit.
    float x = -225;
    for (const Action& a : actions) {
        MakeButton(a.name, t, kTop, {x, -194}, {140, 48}, a.caption, a.run,
                   a.primary ? MenuStyle::kAccent : MenuStyle::kButton,
                   a.primary ? MenuStyle::kDark : MenuStyle::kText);
        x += 150;
    }
}
}  // namespace

std::function<void()> BuildControlLayoutEditor(Transform* canvasTransform, Canvas* canvas,
                                               MainMenu* menu) {
    RectTransform* root = Fill("ControlLayout", canvasTransform);
    MyControlLayout* layout = root->gameObject()->AddComponent<MyControlLayout>();
    layout->inMenu = true;
    // Opaque and created first, so that everything added to the root later is drawn over it.
    Fill("Backdrop", root)->gameObject()->AddComponent<Image>()->color =
        Color(0.05f, 0.07f, 0.1f, 1);
    HudOutlines(root);

    Ref<MyControlLayout> l = layout;
    Ref<MainMenu> m = menu;
    // Keeps the editor and the menu's Main and Scene in opposite states. Each handle is tested
    // separately, so a missing Scene does not stop Main from being switched.
    auto show = [l, m](bool editor) {
        if (l) l->gameObject()->SetActive(editor);
        if (!m) return;
        if (m->Main) m->Main->SetActive(!editor);
        if (m->Scene) m->Scene->SetActive(!editor);
    };
    // BACK leaves unsaved edits behind: the editor opens again on the saved layout.
    Toolbar(root, layout, [l, show] {
        if (l) l->LoadUser();
        show(false);
    });
    layout->defaultControls = TouchControlSet::BuildDefaults(root);
    // Last, so that a copy dragged over the toolbar can still be picked up.
    TouchControlSet::BuildCopies(root, canvas);
    return [show] { show(true); };
}
