// Frame time of the match scene in a 1280x720 window (the whole frame: game, engine and the
// renderer, GPU finished) and the renderer alone, with the draw calls, renderers and
// triangles of the last frame as counters. Needs a display (Xvfb is fine): without one, or
// in a build without the desktop front end, the benchmarks report a skip.
#include <benchmark/benchmark.h>

#ifdef ZONEFALL_HAS_DESKTOP
#include <epoxy/gl.h>

#include <memory>

#include "content/scenes/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/desktop/Window.h"
#include "engine/desktop/detail/RenderSystem.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
struct MatchWindow {
    std::unique_ptr<Runtime> rt;
    Window window;
    RenderSystem* render = nullptr;
    std::string error;

    bool Open() {
        RuntimeOptions ro;
        ro.clock = std::make_unique<RealClock>();
        ro.headless = false;
        rt = std::make_unique<Runtime>(std::move(ro));
        PrefsSystem::Install(*rt, "");
        Scenes::RegisterAll(*rt);
        if (!window.Open("Zonefall benchmark", 1280, 720, false, error)) return false;
        window.SetSwapInterval(0);
        render = rt->AddSystem(std::make_unique<RenderSystem>(*rt, window));
        if (!render->Init()) {
            error = "renderer did not start";
            return false;
        }
        rt->LoadSceneImmediate(Scenes::Match);
        for (int i = 0; i < 30; ++i) Frame();  // shaders, uploads, starts
        return true;
    }
    void Frame() {
        rt->RunFrame();
        glFinish();
        window.Swap();
    }
    void Report(benchmark::State& state) {
        const RenderStats& s = render->stats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["renderers"] = s.instances;
        state.counters["triangles"] = (double)s.triangles;
    }
    ~MatchWindow() {
        if (render) render->Shutdown();
    }
};

void BM_MatchSceneFrame(benchmark::State& state) {
    MatchWindow m;
    if (!m.Open()) {
        state.SkipWithError(("no window: " + m.error).c_str());
        return;
    }
    for (auto _ : state) m.Frame();
    m.Report(state);
}
BENCHMARK(BM_MatchSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_MatchSceneRenderOnly(benchmark::State& state) {
    MatchWindow m;
    if (!m.Open()) {
        state.SkipWithError(("no window: " + m.error).c_str());
        return;
    }
    for (auto _ : state) {
        m.render->Render();
        glFinish();
        m.window.Swap();
    }
    m.Report(state);
}
BENCHMARK(BM_MatchSceneRenderOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);
}  // namespace
#else
static void BM_DesktopNotBuilt(benchmark::State& state) {
    state.SkipWithError("built without the desktop front end (ZONEFALL_DESKTOP=OFF)");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_DesktopNotBuilt);
#endif
