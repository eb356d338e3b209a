/*
 * Wires up the objects a control layout works on and gives tests short ways to set and read what
 * it stores. LayoutOptions picks menu or match, canvas scale and names, and the LayoutScene
 * constructor connects everything before a frame has run. Store and Stored are static but use the
 * PlayerPrefs that the constructor installs, so a scene has to exist first. A record has to be
 * stored before Begin if the start-up is to load it. Pos and Opacity then read the result from
 * copies and controls alike.
 */
#pragma once
// A control layout scene on a 1280 x 720 screen with an in-memory store: a canvas holding
// the layout object with one copy per name (image, UIMover, opacity group), its two sliders
// and a hidden default group; in the match a second canvas holds the real controls. Build
// it, set store values, then call Begin() to run the first frame (the layout's start-up).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/controls/ControlRecord.h"
#include "game/controls/MyControlLayout.h"
#include "game/controls/ScreenPlacement.h"
#include "game/controls/UIMover.h"

// Tests set these by designated initializers, which have to follow the order of declaration, so
// moving a member can break the callers.
struct LayoutOptions {
    bool inMenu = true;
    float canvasScale = 1;
    std::vector<std::string> copies = {"Jump", "Fire1"};
    std::vector<std::string> controls = {"Jump", "Fire1"};  // match only
    bool copyGroups = true;                                 // copies have opacity groups
    std::string profile = "";                               // "" keeps the store in memory
};

struct LayoutScene {
    Runtime rt;
    // Initialised from rt, so rt has to stay declared above it.
    UISystem* ui = UISystem::Install(rt);
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    Canvas* hud = nullptr;
    MyControlLayout* layout = nullptr;
    GameObject* defaults = nullptr;
    std::vector<RectTransform*> copies, controls;

    explicit LayoutScene(const LayoutOptions& o = {}) {
        // The store comes first, before the layout that loads from it and saves to it is created.
        PrefsSystem::Install(rt, o.profile);
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas("EditorCanvas", o.canvasScale);
        GameObject* holder = GameObject::CreateWith<RectTransform>("Layout", canvas->transform());
        layout = holder->AddComponent<MyControlLayout>();
        layout->inMenu = o.inMenu;
        layout->scale = MakeSlider("Size", 0.5f, 2);
        layout->alpha = MakeSlider("Opacity", 0, 1);
        // Copies, defaults and controls each start from a different place, so a test can tell
        // whether something was moved and whose place it took.
        float x = -300;
        for (const std::string& name : o.copies) {
            RectTransform* copy = MakeRect(name, holder->transform(), {x, 0});
            copy->gameObject()->AddComponent<Image>();
            copy->gameObject()->AddComponent<UIMover>();
            if (o.copyGroups) copy->gameObject()->AddComponent<CanvasGroup>();
            copies.push_back(copy);
            x += 150;
        }
        defaults = GameObject::CreateWith<RectTransform>("Defaults", canvas->transform());
        float dx = -500;
        for (const std::string& name : o.copies) {
            RectTransform* d = MakeRect(name, defaults->transform(), {dx, -200});
            // Neither 0.4 nor the size 1.25 is what a new copy has, so it shows which of the two
            // the first start takes over.
            d->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.4f;
            d->SetLocalScale({1.25f, 1.25f, 1});
            dx += 100;
        }
        defaults->SetActive(false);
        layout->defaultControls = defaults;
        if (!o.inMenu) {
            hud = MakeCanvas("HudCanvas", o.canvasScale);
            // Starts disabled, so a test can see the layout switch it on after loading.
            hud->SetEnabled(false);
            layout->mainCanvas = hud;
            float cx = 400;
            for (const std::string& name : o.controls) {
                RectTransform* c = MakeRect(name, hud->transform(), {cx, 100});
                c->gameObject()->AddComponent<CanvasGroup>();
                controls.push_back(c);
                // The layout gets the same controls in the same order as the fixture's own list,
                // so tests can reach them by index.
                layout->Controls.push_back(c);
                cx -= 120;
            }
        }
    }

    void Begin() { rt.RunFrame(); }

    static Canvas* MakeCanvas(const char* name, float scale) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name);
        Canvas* c = g->AddComponent<Canvas>();
        c->scaleFactor = scale;
        return c;
    }
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos) {
        auto* r = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>(name, parent)->transform());
        r->anchoredPosition = pos;
        r->sizeDelta = {80, 80};
        return r;
    }
    // Not static, because it hangs the slider under canvas, which has to be made before the first
    // call.
    Slider* MakeSlider(const char* name, float lo, float hi) {
        Slider* s =
            MakeRect(name, canvas->transform(), {0, -300})->gameObject()->AddComponent<Slider>();
        s->minValue = lo;
        s->maxValue = hi;
        return s;
    }

    static Vector3 Pos(const Transform* t) { return ScreenPlacement::Position(*t); }
    // Needs a CanvasGroup on the object, so it is not for copies built with copyGroups off.
    static float Opacity(const Transform* t) { return t->GetComponent<CanvasGroup>()->alpha; }
    // Stores a record for name under "User" and marks a layout as stored.
    static void Store(const std::string& name, Vector3 pos, float scale, float alpha) {
        ControlRecordData r;
        r.pos[0] = pos.x;
        r.pos[1] = pos.y;
        r.pos[2] = pos.z;
        r.scale = scale;
        r.alpha = alpha;
        PlayerPrefs::SetString("User_" + name, WriteControlRecord(r));
        // Without this key the start-up counts as a first start and would put the defaults in
        // place of the record.
        PlayerPrefs::SetInt("DefaultSave", 1);
    }
    static ControlRecordData Stored(const std::string& name) {
        ControlRecordData r;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. On failure the test is marked as failed and r goes back to the caller all the
        // same.
        EXPECT_TRUE(ReadControlRecord(PlayerPrefs::GetString("User_" + name), r)) << name;
        return r;
    }
};
