// The player's frame-rate cap as it holds in the window loop (RunDesktop: events, the frame,
// the swap and the pacer's sleep), over 3 s of real time per cap (after a second to settle): the
// main menu at 30, 60, 120 and 144 frames per second, and with no cap for what the machine reaches.
// Counters: fps (frames over real seconds), off_pct (how far from the cap, in %) and longest_ms
// (the longest gap between two frames). Needs a display (Xvfb is fine); without one, or without the
// desktop front end, the benchmark reports a skip.
#include <benchmark/benchmark.h>

#ifdef ZONEFALL_HAS_DESKTOP
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/desktop/Desktop.h"
#include "engine/desktop/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"

namespace {
// Counts frames once the menu has settled (its first second loads pictures, starts the ads
// and compiles shaders, with one long frame), and when the first and the last counted began.
class FrameCounter : public Behaviour {
    ZF_COMPONENT(FrameCounter)
  public:
    using Clock = std::chrono::steady_clock;
    int frames = -1;
    Clock::time_point started{}, first{}, last{};
    double longest = 0;  // seconds between two counted frames
    void Update() override {
        const Clock::time_point now = Clock::now();
        if (started == Clock::time_point{}) started = now;
        if (now - started < std::chrono::seconds(1)) return;
        if (frames >= 0)
            longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
        if (++frames == 0) first = now;
    }
};

void BM_FrameCap(benchmark::State& state) {
    if (!MissingDisplay().empty()) {
        state.SkipWithError("no display");
        return;
    }
    const int cap = (int)state.range(0);
    double fps = 0;
    for (auto _ : state) {
        RuntimeOptions ro;
        ro.clock = std::make_unique<RealClock>();
        ro.headless = false;
        Runtime rt(std::move(ro));
        PrefsSystem::Install(rt, "");
        Scenes::RegisterAll(rt);
        rt.LoadSceneImmediate(Scenes::Menu);
        RenderSettings::current().frameRateCap = cap;
        // The pacer, not vertical sync, is what is measured.
        QualitySettings::SetVSyncCount(0);
        FrameCounter* counter = GameObject::Create("FrameCounter")->AddComponent<FrameCounter>();
        DesktopOptions o;
        o.seconds = 4;
        RunDesktop(rt, o);
        // From the first counted frame's start to the last one's: the window's own start and
        // end are not frames.
        const double s = std::chrono::duration<double>(counter->last - counter->first).count();
        fps = counter->frames / s;
        state.counters["longest_ms"] = counter->longest * 1000;
    }
    state.counters["fps"] = fps;
    if (cap > 0) state.counters["off_pct"] = 100.0 * (fps - cap) / cap;
}
}  // namespace

BENCHMARK(BM_FrameCap)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(144)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
#else
static void BM_FrameCapNotBuilt(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("built without the desktop front end");
}
BENCHMARK(BM_FrameCapNotBuilt);
#endif
