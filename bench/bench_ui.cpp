// UI costs: rich-text parsing of a coloured bot name, layout of a 30-row list, and a
// raycast through a HUD-sized canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {
// A name of 256 UTF-16 units: eight coloured runs of letters with combining marks.
std::string ColouredName() {
    // Mixes colour names with 3, 6 and 8 digit hex forms, so the parser meets each kind of value.
    static const char* colours[] = {"red",       "#00ff00", "Orange", "#3366ffcc",
                                    "lightblue", "yellow",  "#abc",   "magenta"};
    std::string s;
    int run = 0;
    // Markup counts towards the length. It grows 29, 62, 94, 129, 164, 196, 226, so the loop ends
    // after seven colours and 30 plain letters fill up to 256. The longest run takes 35 units, so
    // one begun at 219 would still end at 254, below the target.
    while (Utf8::Utf16Length(s) < 220) {
        s += std::string("<color=") + colours[run++ % 8] + ">";
        for (int i = 0; i < 5; ++i) s += "a\xCC\x81";  // 10 units
        s += "</color>";
    }
    while (Utf8::Utf16Length(s) < 256) s += "z";
    return s;
}

// The cast relies on the object being created with a RectTransform as its transform; a plain
// Create would not do here.
RectTransform* MakeRect(const char* name, Transform* parent) {
    return static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(name, parent)->transform());
}
}  // namespace

static void BM_ParseColouredName256(benchmark::State& state) {
    std::string name = ColouredName();
    for (auto _ : state) {
        auto runs = ParseRichText(name, Color::white());
        benchmark::DoNotOptimize(runs.data());
    }
    // Parses once more after the loop, so counting the runs is not timed.
    state.SetLabel(std::to_string(Utf8::Utf16Length(name)) + " UTF-16 units, " +
                   std::to_string(ParseRichText(name, Color::white()).size()) + " runs");
}
BENCHMARK(BM_ParseColouredName256)->Unit(benchmark::kMicrosecond);

static void BM_Layout30RowList(benchmark::State& state) {
    Runtime rt;
    UISystem* ui = UISystem::Install(rt);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* content = MakeRect("Content", canvas->transform());
    // Anchored along the parent's top edge: the width follows the canvas, while the height is free
    // for the fitter to set. The pivot at the top makes the list grow downwards.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 2;
    // Rows keep their preferred height instead of sharing out spare space. Thirty rows of 24 with
    // 29 gaps of 2 come to 778, before any padding.
    group->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 30; ++i) {
        RectTransform* row = MakeRect("Row", content);
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 24;
        row->gameObject()->AddComponent<Image>();
        RectTransform* label = MakeRect("Name", row);
        label->StretchToParent();
        label->gameObject()->AddComponent<Text>()->text =
            "<color=red>Bot</color> " + std::to_string(i);
    }
    // Nothing changes between calls, so this measures a repeated layout of an unchanged tree.
    for (auto _ : state) ui->UpdateLayout();
    state.SetLabel(std::to_string((int)content->rect().height) + " px list");
}
BENCHMARK(BM_Layout30RowList)->Unit(benchmark::kMicrosecond);

static void BM_RaycastHud(benchmark::State& state) {
    Runtime rt;
    UISystem::Install(rt);
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    // 10 panels of 10 images, a HUD's worth of graphics.
    for (int p = 0; p < 10; ++p) {
        RectTransform* panel = MakeRect("Panel", canvas->transform());
        // Panels stand 100 apart, from -500 to 400. They carry no Image, so the 100 icons are the
        // only graphics on the canvas.
        panel->anchoredPosition = {p * 100.f - 500, 0};
        for (int i = 0; i < 10; ++i) {
            RectTransform* r = MakeRect("Icon", panel);
            r->sizeDelta = {20, 20};
            // Icons 20 high at steps of 25 leave gaps of 5, so those in one column do not overlap.
            r->anchoredPosition = {0, i * 25.f};
            r->gameObject()->AddComponent<Image>();
        }
    }
    for (auto _ : state) {
        // Calls the raycast directly, so no pointer event is dispatched and only the search for
        // hits is timed.
        auto hits = events->RaycastAll({640, 380});
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastHud)->Unit(benchmark::kMicrosecond);
