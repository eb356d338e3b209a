// zonefall: the game. With a display it opens the window at scene 0; with --headless it
// runs the same scenes on a simulated clock with no window and a null audio device.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <memory>

#include "MatchEventLog.h"
#include "Profile.h"
#include "content/map/MapPicture.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/MatchEvents.h"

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
    std::string events;
    std::string mapPng;
};

int RunHeadless(Runtime& rt, const Options& o) {
    auto start = std::chrono::steady_clock::now();
    double seconds = o.seconds < 0 && o.frames < 0 ? 5.0 : o.seconds;
    long frames = 0;
    rt.LoadSceneImmediate(o.scene);
    if (!o.mapPng.empty()) {
        if (o.scene != 2 || !WriteMapPicture(o.mapPng)) {
            std::fprintf(stderr,
                         "zonefall: could not write the map picture %s (it needs --scene 2)\n",
                         o.mapPng.c_str());
            return 2;
        }
        std::printf("zonefall: map picture written to %s\n", o.mapPng.c_str());
    }
    // Readable lines of what happens in a match: the kill feed, rank-ups, the result.
    int printer = MatchEvents::Subscribe([](const MatchEvent& e) {
        std::string line = MatchEventText(e);
        if (!line.empty()) std::printf("%s\n", line.c_str());
    });
    while (!Application::quitRequested()) {
        if (o.frames >= 0 && frames >= o.frames) break;
        if (seconds >= 0 && rt.time().time + 1e-9 >= seconds) break;
        rt.RunFrame();
        ++frames;
    }
    MatchEvents::Unsubscribe(printer);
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
    app.add_option("--events", o.events, "Write the match events to FILE as JSON lines");
    app.add_option("--map-png", o.mapPng, "Headless, scene 2: write a top-down picture of the map");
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
    Scenes::SetCacheDir(rt, DefaultCacheFolder());
    Scenes::RegisterAll(rt);

    std::unique_ptr<MatchEventFile> eventLog;
    if (!o.events.empty()) {
        eventLog = std::make_unique<MatchEventFile>(o.events);
        if (!eventLog->ok()) {
            std::fprintf(stderr, "zonefall: cannot write the event log %s\n", o.events.c_str());
            return 2;
        }
    }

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
