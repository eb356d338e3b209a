#pragma once
// A run with the UI and input services, a 1280 x 720 screen at canvas scale 1, an event
// system and helpers that put touch controls on the canvas.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

struct TouchScene {
    Runtime rt;
    UISystem* ui = UISystem::Install(rt);
    InputSystem* input = InputSystem::Install(rt);
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Canvas* canvas = MakeCanvas();

    static Canvas* MakeCanvas() {
        GameObject* g = GameObject::CreateWith<RectTransform>("Canvas");
        return g->AddComponent<Canvas>();
    }
    // A control T on an image of size at pos from the screen's centre.
    template <class T>
    T* Add(const char* name, Vector2 pos, Vector2 size = {200, 200}) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name, canvas->transform());
        auto* rect = static_cast<RectTransform*>(g->transform());
        rect->anchoredPosition = pos;
        rect->sizeDelta = size;
        g->AddComponent<Image>();
        return g->AddComponent<T>();
    }
    static constexpr Vector2 kCentre{640, 360};
};
