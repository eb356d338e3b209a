/*
 * Runs the game in a window: it opens the window, installs the renderer, screen capture, UI, input
 * and audio on the runtime, then loops until input, the game or a limit ends the run. A pass of
 * the loop reads input, checks the limits, applies display settings, runs a frame, swaps and
 * waits. The optional screenshot is taken after the loop, while the renderer is still up, and the
 * screen capture is detached before the renderer shuts down.
 */
#include "engine/desktop/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopScreenCapture.h"
#include "engine/desktop/OpenALDevice.h"
#include "engine/desktop/PngFile.h"
#include "engine/desktop/Window.h"
#include "engine/desktop/detail/RenderSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UISystem.h"

namespace {
// Sleeps so that frames start no faster than fps (when the display does not pace them).
class FramePacer {
  public:
    // next_ is the earliest time the next frame may start. At 50 fps the period is 20 ms: with
    // next_ at 100 ms, a call at 95 sleeps until 100 and sets about 120; a call at 130 does not
    // sleep and sets 130.
    void Wait(int fps) {
        using clock = std::chrono::steady_clock;
        auto now = clock::now();
        if (fps <= 0) {
            next_ = now;
            return;
        }
        auto period =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (next_ > now) std::this_thread::sleep_until(next_);
        // A late frame does not make the next ones hurry.
        next_ = std::max(next_ + period, clock::now());
    }

  private:
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace

int PacedFrameRate(bool vsync, int targetFrameRate, int playerCap) {
    // With vertical sync the swap paces the frames; without it the game's target does.
    const int game = vsync ? -1 : targetFrameRate;
    // Zero or less means no limit on either side. A target of 60 with a cap of 30 gives 30; with
    // vertical sync on, the same cap still gives 30, and without a cap the result is -1.
    if (playerCap <= 0) return game;
    return game <= 0 ? playerCap : std::min(game, playerCap);
}

int RunDesktop(Runtime& rt, const DesktopOptions& o) {
    if (!dynamic_cast<RealClock*>(&rt.clock()))
        Debug::LogWarning(
            "RunDesktop: the run is not on the real clock; time follows its own clock");
    Window window;
    std::string error = MissingDisplay();
    // A reason from MissingDisplay ends the run before Open is tried.
    if (!error.empty() || !window.Open("Zonefall", std::max(o.width, 64), std::max(o.height, 64),
                                       o.fullscreen, error)) {
        Debug::LogError("zonefall: cannot open the game window: " + error +
                        " (use --headless to run without a display)");
        return 1;
    }
    // Settings already on the run are kept with their values; either way the Find before the loop
    // has one to return.
    if (!RenderSettings::Find(rt)) rt.AddSystem(std::make_unique<RenderSettings>());
    RenderSystem* render = rt.AddSystem(std::make_unique<RenderSystem>(rt, window));
    if (!render->Init())
        Debug::LogError("zonefall: the renderer could not start; the window stays empty");
    // Registered under its base type ScreenCapture; the cast back gives access to Detach at the
    // end.
    auto* capture = static_cast<DesktopScreenCapture*>(
        rt.AddSystem<ScreenCapture>(std::make_unique<DesktopScreenCapture>(*render)));
    UISystem* ui = UISystem::Install(rt);
    // Declared after window, so it is destroyed first and still has its window while it lets go of
    // the pointer and pads.
    DesktopInput input(rt, window, *render);
    if (!o.controllerMappingsFile.empty()) input.AddControllerMappings(o.controllerMappingsFile);
    // Without a sound device the run keeps the null device: sounds are timed, not heard.
    if (std::unique_ptr<OpenALDevice> audio = OpenALDevice::Open())
        AudioSystem::Install(rt, std::move(audio));
    else
        AudioSystem::Install(rt);

    FramePacer pacer;
    RenderSettings& settings = *RenderSettings::Find(rt);
    bool fullscreenApplied = window.fullscreen();
    int64_t frames = 0;
    double start = rt.time().unscaledTime;
    while (true) {
        if (!input.Poll()) break;
        if (Application::quitRequested()) break;
        // Limits are checked before the frame is run, so a limit of 3 draws exactly 3 frames.
        if (o.frames > 0 && frames >= o.frames) break;
        // The small addend absorbs rounding in the summed frame times, which could otherwise cost
        // one extra frame.
        if (o.seconds > 0 && rt.time().unscaledTime - start + 1e-9 >= o.seconds) break;
        window.SetSwapInterval(QualitySettings::vSyncCount());
        // Compared with the last applied setting, not with the window: the fullscreen key changes
        // the window alone, and its change must not be undone on the next pass.
        if (settings.fullscreen != fullscreenApplied) {
            window.SetFullscreen(settings.fullscreen);
            fullscreenApplied = settings.fullscreen;
        }
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        // With no drawable area the UI keeps its last size.
        if (w > 0 && h > 0) ui->SetScreenSize(w, h);
        rt.RunFrame();
        ++frames;
        window.Swap();
        pacer.Wait(PacedFrameRate(window.swapInterval() > 0, Application::targetFrameRate(),
                                  settings.frameRateCap));
    }
    int rc = 0;
    if (!o.screenshotPath.empty()) {
        // The scene has not changed since the last frame: drawing it again gives that frame.
        render->Render();
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (render->ReadFrame(w, h, rgba) && WritePng(o.screenshotPath, w, h, rgba)) {
            Debug::Log("Screenshot written: " + o.screenshotPath);
        } else {
            Debug::LogError("zonefall: the screenshot " + o.screenshotPath + " was not written");
            // Only the exit code changes; the shutdown below still runs.
            rc = 2;
        }
    }
    const RenderStats& st = render->stats();
    Debug::Log("zonefall: " + std::to_string(frames) + " frames drawn; last frame " +
               std::to_string(st.instances) + " renderers, " + std::to_string(st.drawCalls) +
               " draw calls, " + std::to_string(st.triangles) + " triangles, " +
               std::to_string(st.texts) + " texts");
    // The runtime holds the capture object beyond this point, so it must drop its renderer pointer
    // before the renderer shuts down.
    capture->Detach();
    render->Shutdown();
    return rc;
}
