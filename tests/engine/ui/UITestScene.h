#pragma once
// A run with the UI service, a 1280 x 720 screen, an event system and helpers that build
// rectangles under a canvas.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

struct UITestScene : ::testing::Test {
    Runtime rt;
    UISystem* ui = UISystem::Install(rt);
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    Canvas* MakeCanvas(const char* name = "Canvas", float scale = 1, int order = 0) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name);
        Canvas* c = g->AddComponent<Canvas>();
        c->scaleFactor = scale;
        c->sortingOrder = order;
        return c;
    }
    // A rectangle of size at pos from the parent's centre (anchors and pivot centred).
    static RectTransform* MakeRect(const char* name, Component* parent, Vector2 pos, Vector2 size) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name, parent->transform());
        auto* rt = static_cast<RectTransform*>(g->transform());
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // The same with an Image that takes pointers.
    static Image* MakeImage(const char* name, Component* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    }
    void Click(Vector2 p) {
        events->PointerDown(0, p);
        events->PointerUp(0, p);
    }
};
