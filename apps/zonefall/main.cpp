// zonefall: the game. With a display it opens the window at scene 0; with --headless it
// runs the same scenes on a simulated clock with no window and a null audio device.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CommandLine.h"
#include "MatchEventLog.h"
#include "Profile.h"
#include "Replay.h"
#include "content/map/MapPicture.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "game/frontend/StoredControls.h"
#include "game/frontend/StoredDisplay.h"
#include "game/match/MatchEvents.h"
#include "game/player/TargetDummy.h"
#include "game/player/ThirdPersonOrbitCam.h"
#include "game/tools/Autopilot.h"

#ifdef ZONEFALL_HAS_DESKTOP
#include "engine/desktop/Desktop.h"
#include "engine/desktop/Window.h"
#endif

namespace {
// --autoplay: every scene with a "Player" gets the autopilot on it.
class AutopilotInstaller : public EngineSystem {
  public:
    void OnSceneLoaded(Scene&) override {
        GameObject* player = GameObject::Find("Player");
        if (player && !player->GetComponent<Autopilot>()) player->AddComponent<Autopilot>();
    }
};

// --camera: the main camera stops following the player and stays at the pose given.
void HoldCamera(const Options& o) {
    Camera* cam = Camera::main();
    if (!cam) {
        std::fprintf(stderr, "zonefall: the scene has no main camera to place for --camera\n");
        return;
    }
    if (auto* orbit = cam->GetComponent<ThirdPersonOrbitCam>()) orbit->SetEnabled(false);
    const double* p = o.cameraPose;
    cam->transform()->SetPositionAndRotation(Vector3((float)p[0], (float)p[1], (float)p[2]),
                                             Quat::Euler((float)p[4], (float)p[3], 0));
}

// Loads the starting scene, places the --camera, then stands the --dummy target on the ground
// at X,Z.
void LoadStartScene(Runtime& rt, const Options& o) {
    rt.LoadSceneImmediate(o.scene);
    if (o.camera) HoldCamera(o);
    if (!o.dummy) return;
    const float x = (float)o.dummyX, z = (float)o.dummyZ;
    RaycastHit ground;
    Vector3 feet(x, 0, z);
    if (Physics::Raycast({x, 2000, z}, Vec3::down, ground, 4000, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore))
        feet = ground.point;
    else
        std::fprintf(stderr, "zonefall: no ground under --dummy %g,%g; it stands at height 0\n", x,
                     z);
    TargetDummy::Place(feet);
}

// Exit code 2 after the line saying which output file could not be opened, and why.
int CannotWrite(const char* what, const std::string& path) {
    std::fprintf(stderr, "zonefall: cannot write the %s %s: %s\n", what, path.c_str(),
                 std::strerror(errno));
    return 2;
}

int RunHeadless(Runtime& rt, const Options& o, const ReplayPlayer* replay) {
    // Line by line, so that the readable lines and the log lines (on stderr) keep their
    // order when both go to one pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto start = std::chrono::steady_clock::now();
    const bool noLimit = o.seconds < 0 && o.frames < 0;
    double seconds = noLimit ? (o.exitAfterMatch ? kMatchRunLimitSeconds : 5.0) : o.seconds;
    // A replay runs exactly the recorded frames.
    if (replay) seconds = -1;
    int64_t frames = 0;
    LoadStartScene(rt, o);
    if (!o.mapPng.empty()) {
        // The folder and the file were checked before the run; the line above says what failed.
        if (!WriteMapPicture(o.mapPng)) {
            std::fprintf(stderr, "zonefall: could not write the map picture %s\n",
                         o.mapPng.c_str());
            return 2;
        }
        std::printf("zonefall: map picture written to %s\n", o.mapPng.c_str());
    }
    // Readable lines of what happens in a match: the kill feed, rank-ups, the result.
    double matchEnd = -1;
    int printer = MatchEvents::Subscribe([&matchEnd, &rt](const MatchEvent& e) {
        if (e.type == MatchEventType::MatchEnd && matchEnd < 0) matchEnd = rt.time().time;
        std::string line = MatchEventText(e);
        if (!line.empty()) std::printf("%s\n", line.c_str());
    });
    // Frames of a paused match (time scale 0) count by their simulated length, so that a
    // run that pauses still ends; without a pause this stays exactly 0.
    double heldBack = 0;
    while (!Application::quitRequested()) {
        if (replay && replay->done()) break;
        if (o.frames >= 0 && frames >= o.frames) break;
        if (seconds >= 0 && rt.time().time + heldBack + 1e-9 >= seconds) break;
        if (o.exitAfterMatch && matchEnd >= 0 && rt.time().time + 1e-9 >= matchEnd + 1.0) break;
        rt.RunFrame();
        heldBack += (double)rt.time().unscaledDeltaTime - (double)rt.time().deltaTime;
        ++frames;
    }
    MatchEvents::Unsubscribe(printer);
    double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("zonefall: %lld frames, %.2f game seconds, %.0f wall ms\n", (long long)frames,
                rt.time().time, wallMs);
    return 0;
}
}  // namespace

#ifdef ZONEFALL_HAS_DESKTOP
constexpr bool kWindowBuilt = true;
#else
constexpr bool kWindowBuilt = false;
#endif

int main(int argc, char** argv) {
    Options o;
    if (int rc = ParseCommandLine(argc, argv, kWindowBuilt, o); rc >= 0) return rc;
#ifdef ZONEFALL_HAS_DESKTOP
    // Said before the scene loads: without a display there is nothing to show it on.
    if (std::string why = MissingDisplay(); !o.headless && !why.empty()) {
        std::fprintf(stderr, "zonefall: %s; use --headless to run without a window\n", why.c_str());
        return 1;
    }
#endif
    Application::InstallTerminationHandlers();

    RuntimeOptions ro;
    ro.seed = o.seed;
    ro.headless = o.headless;
    ro.clock = std::make_unique<SimulatedClock>(o.fps);
#ifdef ZONEFALL_HAS_DESKTOP
    if (!o.headless) ro.clock = std::make_unique<RealClock>();
#endif
    std::unique_ptr<ReplayRecorder> recorder;
    if (!o.record.empty()) {
        recorder = std::make_unique<ReplayRecorder>(o.record);
        if (!recorder->ok()) return CannotWrite("recording", o.record);
        ro.clock = recorder->WrapClock(std::move(ro.clock));
    }
    std::unique_ptr<ReplayPlayer> replay;
    if (o.replayTape) {
        replay = std::make_unique<ReplayPlayer>(o.replayTape);
        ro.clock = replay->MakeClock();
    }
    Runtime rt(std::move(ro));
    // A replay never touches the player's profile: it plays on a copy of the recorded keys.
    PrefsSystem::Install(rt, replay ? std::string() : o.profile);
    if (replay) replay->Start(rt, o.replayProfile);
    if (recorder) recorder->Start(rt, o);
    Scenes::SetCacheDir(rt, DefaultCacheFolder());
    Scenes::RegisterAll(rt);
    if (!o.input.empty()) ScheduleInputScript(o.inputScript, InputSystem::Install(rt)->scripted());
    if (o.autoplay) {
        InputSystem::Install(rt);
        rt.AddSystem(std::make_unique<AutopilotInstaller>());
    }

    std::unique_ptr<MatchEventFile> eventLog;
    if (!o.events.empty()) {
        eventLog = std::make_unique<MatchEventFile>(o.events);
        if (!eventLog->ok()) return CannotWrite("event log", o.events);
    }

    int rc;
#ifdef ZONEFALL_HAS_DESKTOP
    if (!o.headless) {
        DesktopOptions d;
        d.seconds = (float)o.seconds;
        d.frames = o.frames;
        d.screenshotPath = o.screenshot;
        if (std::string config = DefaultConfigFolder(); !config.empty())
            d.controllerMappingsFile = config + "/gamecontrollerdb.txt";
        // The player's keys and pads, before the first frame reads them.
        InputSystem::Install(rt);
        StoredControls::Apply(StoredControls::Load());
        StoredDisplay::Apply(StoredDisplay::Load());
        LoadStartScene(rt, o);
        rc = RunDesktop(rt, d);
    } else {
        rc = RunHeadless(rt, o, replay.get());
    }
#else
    if (!o.headless) Debug::Log("zonefall: built without the desktop front end; running headless");
    rc = RunHeadless(rt, o, replay.get());
#endif
    if (replay) {
        if (std::string why = replay->divergence(); !why.empty()) {
            std::fprintf(stderr,
                         "zonefall: the replay of %s went its own way (%s); its event log need "
                         "not match the recorded run's\n",
                         o.replay.c_str(), why.c_str());
            if (rc == 0) rc = 2;
        }
    }
    if (recorder) {
        if (std::string why = recorder->Finish(); !why.empty()) {
            std::fprintf(stderr, "zonefall: the recording %s is incomplete: %s\n", o.record.c_str(),
                         why.c_str());
            if (rc == 0) rc = 2;
        }
    }
    // A log that did not reach the disk fails the run, but only once it has run to its end.
    if (eventLog) {
        if (std::string why = eventLog->Close(); !why.empty()) {
            std::fprintf(stderr, "zonefall: the event log %s is incomplete: %s\n", o.events.c_str(),
                         why.c_str());
            if (rc == 0) rc = 2;
        }
    }
    return rc;
}
