// The match HUD's touch controls, the loader of their layout and the menu's layout editor,
// as the content builds them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/controls/TouchControlSet.h"
#include "content/match/MatchHud.h"
#include "content/match/PausePanel.h"
#include "content/menu/ControlLayoutEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchLookPad.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/controls/ControlRecord.h"
#include "game/controls/MyControlLayout.h"
#include "game/controls/ScreenPlacement.h"
#include "game/controls/UIMover.h"
#include "game/frontend/PauseMenu.h"
#include "tests/game/controls/LayoutScene.h"

namespace {
// A runtime with the UI, input, prefs and event systems that the touch controls need. rt is
// declared first because the members after it are installed into it. The build methods only create
// objects; a test must run a frame before the stored layout is applied and the HUD canvas shows.
struct ControlsScene {
    Runtime rt;
    UISystem* ui = UISystem::Install(rt);
    InputSystem* input = InputSystem::Install(rt);
    EventSystem* events = nullptr;
    MatchHud hud;

    explicit ControlsScene(Vector2 screen = {1280, 720}) {
        // Prefs and screen size are in place before any layout is built, since the layouts read
        // stored records and work in screen pixels.
        PrefsSystem::Install(rt, "");
        ui->SetScreenSize((int)screen.x, (int)screen.y);
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void BuildHud() { hud = BuildMatchHud({}, nullptr, {}, nullptr); }
    // The menu's editor on a canvas laid out like the menu's.
    MyControlLayout* BuildEditor() {
        GameObject* g = GameObject::CreateWith<RectTransform>("Menu");
        Canvas* canvas = g->AddComponent<Canvas>();
        auto* scaler = g->AddComponent<CanvasScaler>();
        // With a 1280x720 reference, a 2560x1440 screen is twice as large on both axes, so the
        // scale is 2 whatever the width and height weighting.
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = 0.5f;
        BuildControlLayoutEditor(g->transform(), canvas, nullptr);
        // The true argument includes inactive objects, so the editor is found even while it is
        // hidden.
        return g->GetComponentInChildren<MyControlLayout>(true);
    }
};

// Keeps the table's order. The tests compare these vectors directly, so a control built out of
// order fails as well as a missing one.
std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    for (const TouchControlEntry& entry : TouchControlSet::Table()) names.push_back(entry.name);
    return names;
}
std::vector<std::string> Names(const std::vector<RectTransform*>& rects) {
    std::vector<std::string> names;
    for (const RectTransform* r : rects) names.push_back(r->gameObject()->name);
    return names;
}
// Recognises a layout's copies by their UIMover component and includes inactive ones.
std::vector<std::string> CopyNames(MyControlLayout* layout) {
    std::vector<std::string> names;
    for (UIMover* m : layout->gameObject()->GetComponentsInChildren<UIMover>(true))
        names.push_back(m->gameObject()->name);
    return names;
}
// Lists direct children only, so parts nested inside a control do not appear among the names.
std::vector<std::string> ChildNames(const GameObject* g) {
    std::vector<std::string> names;
    for (int i = 0; i < g->transform()->childCount(); ++i)
        names.push_back(g->transform()->GetChild(i)->gameObject()->name);
    return names;
}
// The screen position of the object at path under the root object `root` (active or not).
Vector3 ScreenPos(const char* root, const std::string& path) {
    GameObject* r = GameObject::Find(root);
    Transform* t = r ? r->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << root << "/" << path;
    // A missing object has already failed the expectation above; returning zero lets the test go
    // on without using a null pointer.
    return t ? ScreenPlacement::Position(*t) : Vector3(0);
}
Vector3 HudPos(const std::string& path) {
    return ScreenPos("CF2-FPP-Rig", "CF2-Canvas/" + path);
}
void Store(const std::string& name, Vector3 pos) {
    LayoutScene::Store(name, pos, 1, 1);
}
}  // namespace

TEST(TouchControlsContentTest, EveryCopyHasARealControlAndTheReverse) {
    ControlsScene s;
    s.BuildHud();
    MyControlLayout* editor = s.BuildEditor();
    const std::vector<std::string> names = TableNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "names are the layout's keys: each must be unique";

    EXPECT_EQ(Names(s.hud.controls), names);
    ASSERT_NE(s.hud.controlLayout, nullptr);
    EXPECT_EQ(CopyNames(s.hud.controlLayout), names) << "the match loader's copies";
    EXPECT_EQ(CopyNames(editor), names) << "the editor's copies";
    for (MyControlLayout* layout : {s.hud.controlLayout, editor}) {
        ASSERT_TRUE(layout->defaultControls);
        EXPECT_EQ(ChildNames(layout->defaultControls.get()), names);
        // The group is inactive and so not shown, yet its children still hold the default places.
        // A later test reads Fire1's from here.
        EXPECT_FALSE(layout->defaultControls->activeSelf());
    }
    // An ASSERT, because the loop below indexes Controls and would run past the end of a shorter
    // list.
    ASSERT_EQ(s.hud.controlLayout->Controls.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(s.hud.controlLayout->Controls[i].get(), s.hud.controls[i]);
    for (RectTransform* control : s.hud.controls) {
        EXPECT_NE(control->GetComponent<CanvasGroup>(), nullptr) << control->gameObject()->name;
        EXPECT_TRUE(control->GetComponent<TouchButton>() || control->GetComponent<TouchStick>())
            << control->gameObject()->name;
    }
    EXPECT_FALSE(s.hud.controlLayout->inMenu);
    EXPECT_TRUE(editor->inMenu);
    EXPECT_EQ(s.hud.controlLayout->mainCanvas.get(), s.hud.canvas);
    EXPECT_FALSE(s.hud.canvas->enabled()) << "hidden until the layout is applied";
}

TEST(TouchControlsContentTest, TheHudHasAControlForEveryInputThePlayerReads) {
    ControlsScene s;
    s.BuildHud();
    // A set ignores order and merges buttons that share a name, so the comparison fails only on a
    // missing or an extra name.
    std::set<std::string> buttons;
    GameObject* panel = GameObject::Find("CF2-FPP-Rig/CF2-Canvas/CF2-Panel");
    ASSERT_NE(panel, nullptr);
    for (TouchButton* b : panel->GetComponentsInChildren<TouchButton>())
        buttons.insert(b->buttonName);
    EXPECT_EQ(buttons, (std::set<std::string>{"Fire1", "Aim", "Aim Shoulder", "Jump", "Sprint",
                                              "Cover", "Aidkit", "Change", "R", "Q", "Pause"}));
    TouchStick* stick = panel->GetComponentInChildren<TouchStick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->horizontalAxis, "Horizontal");
    EXPECT_EQ(stick->verticalAxis, "Vertical");
    TouchLookPad* look = panel->GetComponentInChildren<TouchLookPad>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->xAxis, "Mouse X");
    EXPECT_EQ(look->yAxis, "Mouse Y");
    // The look pad has to stay out of the table: the layout copies are matched to the table's
    // names, so an entry would make it a movable control.
    for (const std::string& name : TableNames()) EXPECT_NE(name, TouchControlSet::kLookPad);
    EXPECT_EQ(GameObject::Find("AidButton")->GetComponent<TouchButton>()->buttonName, "Aidkit");
    EXPECT_NE(GameObject::Find("CF2-FPP-Rig/CF2-Canvas/CF2-Panel/AidButton/HealthText"), nullptr);
}

TEST(TouchControlsContentTest, AStoredLayoutMovesJumpAndAPressThereReachesIt) {
    ControlsScene s;
    s.BuildHud();
    // Read before the first frame, while the control is still at the place it was built. The
    // screen has the reference size here, so no scaling can shift it later.
    const Vector3 old = HudPos("CF2-Panel/Jump");
    const Vector3 moved{640, 200, 0};
    // The record has to be stored before the frame below, in which the loader reads it and moves
    // the control.
    Store("Jump", moved);
    s.rt.RunFrame();
    EXPECT_TRUE(s.hud.canvas->enabled());
    EXPECT_EQ(HudPos("CF2-Panel/Jump"), moved);
    EXPECT_EQ(HudPos("CF2-Panel/Fire1"), HudPos("ControlLayout/DefaultControls/Fire1"))
        << "a control with no stored record stays at its default place";

    s.events->PointerDown(1, Vector2(old));
    s.rt.RunFrame();
    EXPECT_FALSE(VirtualInput::GetButton("Jump")) << "nothing is left at the old place";
    // The first finger is lifted before the second goes down, so the press at the new place is the
    // only one when Jump is checked.
    s.events->PointerUp(1, Vector2(old));
    s.events->PointerDown(2, Vector2(moved));
    // Exactly one frame follows each pointer event, because GetButtonDown and GetButtonUp report a
    // change only in the frame where it happens.
    s.rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    s.events->PointerUp(2, Vector2(moved));
    s.rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
}

// The canvases take the window's scale before the first UI frame, so the first start's
// default layout is stored at the places the player sees, and a stored pixel is the same
// spot in the editor and in the match.
TEST(TouchControlsContentTest, AtTwiceTheReferenceSizeDefaultsAndStoredPixelsAgree) {
    ControlsScene s({2560, 1440});
    MyControlLayout* editor = s.BuildEditor();
    // Nothing is stored yet, so this frame makes the editor write the default places as User_
    // records.
    s.rt.RunFrame();
    ControlRecordData jump;
    ASSERT_TRUE(ReadControlRecord(PlayerPrefs::GetString("User_Jump"), jump));
    // At scale 2 the offset (-150, 420) becomes (-300, 840). Measured from the bottom right corner
    // at x 2560, that is the pixel (2260, 840).
    EXPECT_EQ(Vector3(jump.pos[0], jump.pos[1], jump.pos[2]), Vector3(2560 - 300, 840, 0))
        << "the default (-150, 420) from the bottom right, at scale 2";
    EXPECT_FALSE(editor->gameObject()->activeSelf());

    // Stored before the HUD exists, so its loader picks the record up in its first frame. The
    // editor has already loaded its layout and needs the explicit LoadUser call below.
    Store("Pause", {1000, 1000, 0});
    s.BuildHud();
    s.rt.RunFrame();
    EXPECT_EQ(HudPos("CF2-Panel/Pause"), Vector3(1000, 1000, 0));
    editor->gameObject()->SetActive(true);
    editor->LoadUser();
    EXPECT_EQ(ScreenPos("Menu", "ControlLayout/Pause"), Vector3(1000, 1000, 0));
    // Jump's record came from the editor's first frame and holds screen pixels. Equal values here
    // show that the match does not scale them a second time.
    EXPECT_EQ(HudPos("CF2-Panel/Jump"), Vector3(2560 - 300, 840, 0));
}

TEST(TouchControlsContentTest, ReleasingThePauseControlOpensThePausePanel) {
    ControlsScene s;
    s.BuildHud();
    PauseMenu* pause = BuildPausePanel();
    s.rt.RunFrame();
    ASSERT_TRUE(pause->thisObject);
    // Read after the frame above has applied the layout, so the press lands where the control
    // really is.
    const Vector2 at(HudPos("CF2-Panel/Pause"));
    // Press and release get a frame each; in a shared frame the test could not tell which of them
    // opened the panel.
    s.events->PointerDown(1, at);
    s.rt.RunFrame();
    EXPECT_FALSE(pause->thisObject->activeSelf()) << "the press alone does not pause";
    s.events->PointerUp(1, at);
    s.rt.RunFrame();
    EXPECT_TRUE(pause->thisObject->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
}
