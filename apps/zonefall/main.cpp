// zonefall: the game. With a display it opens the window at scene 0; with --headless it
// runs the same scenes on a simulated clock with no window and a null audio device.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <memory>

#include "Profile.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

#ifdef ZONEFALL_HAS_DESKTOP
#include "engine/desktop/Desktop.h"
#endif

namespace {
struct Options {
    bool headless = false;
    int scene = 0;
    uint64_t seed = 1;
    double seconds = -1;
    long frames = -1;
    double fps = 60;
    std::string profile;
    std::string screenshot;
};

int RunHeadless(Runtime& rt, const Options& o) {
    auto start = std::chrono::steady_clock::now();
    double seconds = o.seconds < 0 && o.frames < 0 ? 5.0 : o.seconds;
    long frames = 0;
    rt.LoadSceneImmediate(o.scene);
    while (!Application::quitRequested()) {
        if (o.frames >= 0 && frames >= o.frames) break;
        if (seconds >= 0 && rt.time().time + 1e-9 >= seconds) break;
        rt.RunFrame();
        ++frames;
    }
    double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("zonefall: %ld frames, %.2f game seconds, %.0f wall ms\n", frames, rt.time().time,
                wallMs);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Zonefall: a last-one-standing shooter"};
    Options o;
    app.add_flag("--headless", o.headless, "Run without a window on a simulated clock");
    app.add_option("--scene", o.scene, "Scene to start: 0 startup, 1 menu, 2 match")
        ->check(CLI::Range(0, 2));
    app.add_option("--seed", o.seed, "Seed of the run's random source");
    app.add_option("--seconds", o.seconds, "Game seconds to run, then exit");
    app.add_option("--frames", o.frames, "Frames to run, then exit");
    app.add_option("--fps", o.fps, "Headless frame rate")->check(CLI::Range(1.0, 1000.0));
    app.add_option("--profile", o.profile, "Folder of the preferences store");
    app.add_option("--screenshot", o.screenshot, "Windowed: write a PNG of the last frame");
    CLI11_PARSE(app, argc, argv);

    if (o.profile.empty()) o.profile = DefaultProfileFolder();
    Application::InstallTerminationHandlers();

    RuntimeOptions ro;
    ro.seed = o.seed;
    ro.headless = o.headless;
    ro.clock = std::make_unique<SimulatedClock>(o.fps);
#ifdef ZONEFALL_HAS_DESKTOP
    if (!o.headless) ro.clock = std::make_unique<RealClock>();
#endif
    Runtime rt(std::move(ro));
    PrefsSystem::Install(rt, o.profile);
    Scenes::RegisterAll(rt);

    int rc;
#ifdef ZONEFALL_HAS_DESKTOP
    if (!o.headless) {
        DesktopOptions d;
        d.seconds = o.seconds;
        d.frames = o.frames;
        d.screenshotPath = o.screenshot;
        rt.LoadSceneImmediate(o.scene);
        rc = RunDesktop(rt, d);
    } else {
        rc = RunHeadless(rt, o);
    }
#else
    if (!o.headless) Debug::Log("zonefall: built without the desktop front end; running headless");
    rc = RunHeadless(rt, o);
#endif
    return rc;
}
