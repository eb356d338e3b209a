// Applying the saved control layout in the match (OnLoadMyControls::LoadLoation: read and
// parse one record per copy, place the copy and its real control) on the match HUD itself,
// and on plain loaders of 13 and 200 controls, beside nlohmann parsing the same record
// texts. Goal: under 100 us for the HUD.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/controls/TouchControlSet.h"
#include "content/match/MatchHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/controls/ControlRecord.h"
#include "game/controls/MyControlLayout.h"
#include "game/controls/OnLoadMyControls.h"
#include "game/controls/UIMover.h"

namespace {
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos) {
    // The cast holds because CreateWith<RectTransform> gives the object a RectTransform as its
    // transform.
    auto* r = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(name, parent)->transform());
    r->anchoredPosition = pos;
    r->sizeDelta = {80, 80};
    return r;
}

// The match's loader with n copies and n real controls, a stored layout for each.
struct MatchLayout {
    // Declared first and therefore destroyed last. The loader is a plain pointer to a component
    // living in this runtime, so it must not be used once the scene is gone.
    Runtime rt;
    OnLoadMyControls* onLoad = nullptr;
    // The same texts that go into the preferences, kept so that the two parsing benchmarks read
    // exactly what LoadLoation is given.
    std::vector<std::string> records;

    explicit MatchLayout(int n) {
        UISystem::Install(rt);
        PrefsSystem::Install(rt, "");
        GameObject* canvas = GameObject::CreateWith<RectTransform>("HudCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* holder = GameObject::CreateWith<RectTransform>("Layout", canvas->transform());
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvas->transform());
        auto* layout = holder->AddComponent<MyControlLayout>();
        layout->inMenu = false;
        for (int i = 0; i < n; ++i) {
            // One name ties three things together: the copy under the holder, the real control
            // under the panel, and the preference key with its "User_" prefix. Changing it in one
            // place only would separate them.
            std::string name = "Control" + std::to_string(i);
            RectTransform* copy = MakeRect(name, holder->transform(), {0, 0});
            copy->gameObject()->AddComponent<Image>();
            copy->gameObject()->AddComponent<UIMover>();
            copy->gameObject()->AddComponent<CanvasGroup>();
            RectTransform* control = MakeRect(name, panel->transform(), {0, 0});
            control->gameObject()->AddComponent<CanvasGroup>();
            // Only the real control is listed here; the copy belongs to the layout as a child of
            // its holder.
            layout->Controls.push_back(control);
            ControlRecordData r;
            // The multiplier and the modulus share no factor, so positions do not repeat within
            // 200 controls. Control 30 gets x = 100.5 + 1110 % 1100 = 110.5; x stays between 100.5
            // and 1199.5.
            r.pos[0] = 100.5f + (float)(i * 37 % 1100);
            r.pos[1] = 50.25f + (float)(i * 53 % 600);
            // Cycles through five scales from 1 to about 1.57. Sevenths have no finite decimal
            // form, so most of these values are not round numbers.
            r.scale = 1.f + (float)(i % 5) / 7.f;
            r.alpha = 0.1f + (float)(i % 9) / 10.f;
            records.push_back(WriteControlRecord(r));
            PlayerPrefs::SetString("User_" + name, records.back());
        }
        PlayerPrefs::SetInt("DefaultSave", 1);
        onLoad = GameObject::Create("OnLoadMyControls")->AddComponent<OnLoadMyControls>();
        onLoad->controlLoader = layout;
        // Runs the components' first frame outside the timing. The records, the DefaultSave flag
        // and controlLoader are all set before it, so start-up code finds a complete layout.
        rt.RunFrame();
    }
};

// The match HUD as the match builds it, with a stored record for each of its controls.
struct HudLayout {
    Runtime rt;
    OnLoadMyControls* onLoad = nullptr;

    HudLayout() {
        UISystem::Install(rt);
        PrefsSystem::Install(rt, "");
        // Each entry gets its own position on a line: the third is at x = 300 + 2 * 61.5 = 423 and
        // y = 317.25.
        float x = 300;
        for (const TouchControlEntry& entry : TouchControlSet::Table()) {
            ControlRecordData r;
            r.pos[0] = x;
            r.pos[1] = 0.75f * x;
            r.scale = 1.25f;
            r.alpha = 0.6f;
            PlayerPrefs::SetString("User_" + entry.name, WriteControlRecord(r));
            x += 61.5f;
        }
        PlayerPrefs::SetInt("DefaultSave", 1);
        // Built after the records are stored, so that the HUD finds them from its first frame on.
        BuildMatchHud({}, nullptr, {}, nullptr);
        // The HUD builder creates the loader itself, so it is fetched by its path; renaming either
        // object there means changing this string as well.
        onLoad = GameObject::Find("CF2-FPP-Rig/ControlLoading")->GetComponent<OnLoadMyControls>();
        rt.RunFrame();
    }
};

void BM_LoadLoationMatchHud(benchmark::State& state) {
    HudLayout scene;
    // The stored records do not change between iterations, so this times applying the same layout
    // again, without building the HUD.
    for (auto _ : state) scene.onLoad->LoadLoation();
    // Counts controls, not calls, which makes the rate comparable with the plain loaders of 13 and
    // 200 controls.
    state.SetItemsProcessed(state.iterations() * (int64_t)TouchControlSet::Table().size());
}
BENCHMARK(BM_LoadLoationMatchHud)->Unit(benchmark::kMicrosecond);

void BM_LoadLoation(benchmark::State& state) {
    MatchLayout scene((int)state.range(0));
    for (auto _ : state) scene.onLoad->LoadLoation();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadLoation)->Arg(13)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ControlRecordParse(benchmark::State& state) {
    MatchLayout scene((int)state.range(0));
    for (auto _ : state) {
        for (const std::string& text : scene.records) {
            // A fresh record for each text, so no field carries over from the previous one. Both
            // the return value and the filled record are kept alive, or the optimiser could drop
            // the parse.
            ControlRecordData r;
            benchmark::DoNotOptimize(ReadControlRecord(text, r));
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ControlRecordParse)->Arg(13)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_NlohmannRecordParse(benchmark::State& state) {
    MatchLayout scene((int)state.range(0));
    for (auto _ : state) {
        for (const std::string& text : scene.records) {
            // With exceptions turned off, malformed text yields a discarded value instead of a
            // throw. That value is not an object, so the test below skips it and r keeps its
            // defaults.
            nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            ControlRecordData r;
            if (j.is_object()) {
                // Indexing a const json value requires the key to exist, so the texts must hold x,
                // y and z under "pos".
                const nlohmann::json& p = j["pos"];
                // The library stores fractions as double; the conversion narrows them to the float
                // fields that ReadControlRecord fills too.
                r.pos[0] = p["x"].get<float>();
                r.pos[1] = p["y"].get<float>();
                r.pos[2] = p["z"].get<float>();
                r.scale = j["scale"].get<float>();
                r.alpha = j["alpha"].get<float>();
            }
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NlohmannRecordParse)->Arg(13)->Arg(200)->Unit(benchmark::kMicrosecond);
}  // namespace
