// Touch controls: one pointer event through the event system to a control on a canvas
// laid out like the match HUD (a stick, a look pad over the right half, a dozen buttons).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchLookPad.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {
const char* kButtons[] = {"Fire1",  "Aim",   "Aim Shoulder", "Jump",
                          "Sprint", "Cover", "Aidkit",       "Change",
                          "R",      "Q",     "Pause",        "Crouch"};

struct HudScene {
    Runtime rt;
    UISystem* ui = UISystem::Install(rt);
    InputSystem* input = InputSystem::Install(rt);
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Transform* canvas = nullptr;

    HudScene() {
        GameObject* c = GameObject::CreateWith<RectTransform>("Canvas");
        c->AddComponent<Canvas>();
        canvas = c->transform();
        Add<TouchLookPad>({320, 0}, {640, 720});
        Add<TouchStick>({-450, -180}, {240, 240});
        for (int i = 0; i < 12; ++i) {
            auto* b = Add<TouchButton>({200.f + 90.f * (i % 4), -300.f + 90.f * (i / 4)}, {80, 80});
            b->buttonName = kButtons[i];
        }
    }
    template <class T>
    T* Add(Vector2 pos, Vector2 size) {
        GameObject* g = GameObject::CreateWith<RectTransform>("Control", canvas);
        auto* rect = static_cast<RectTransform*>(g->transform());
        rect->anchoredPosition = pos;
        rect->sizeDelta = size;
        g->AddComponent<Image>();
        return g->AddComponent<T>();
    }
};

// A held finger moving on the stick: the event reaches the stick's drag and its axes.
void BM_PointerMoveToStick(benchmark::State& state) {
    HudScene s;
    const Vector2 centre(190, 180);
    s.events->PointerDown(1, centre);
    float x = 0;
    for (auto _ : state) {
        x = x > 100 ? -100 : x + 7;
        s.events->PointerMove(1, centre + Vector2(x, 30));
    }
    benchmark::DoNotOptimize(s.input->Axis("Horizontal"));
}
BENCHMARK(BM_PointerMoveToStick);

// A finger pressing a button and lifting: two events, each with a raycast over the HUD.
void BM_PointerDownUpOnButton(benchmark::State& state) {
    HudScene s;
    const Vector2 fire(840, 60);
    for (auto _ : state) {
        s.events->PointerDown(2, fire);
        s.events->PointerUp(2, fire);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    benchmark::DoNotOptimize(s.input->Button("Fire1"));
}
BENCHMARK(BM_PointerDownUpOnButton);
}  // namespace
