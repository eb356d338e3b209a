#pragma once
// Per-run drawing settings that game options switch (the colour-grading effect, fog).
// Headless runs keep them too; the desktop renderer reads them every frame.
#include "engine/core/Runtime.h"

class RenderSettings : public EngineSystem {
  public:
    // The settings of the current run, added to it on first use (call from game code,
    // not from inside another system's hook).
    static RenderSettings& current();
    // The settings of rt, or nullptr when nothing asked for them yet.
    static RenderSettings* Find(Runtime& rt) { return rt.GetSystem<RenderSettings>(); }

    // Colour-grading post effect on cameras that allow it (Camera::colorGrading).
    bool colorGrading = true;
    // Distance fog on cameras that allow it (Camera::fog).
    bool fog = true;
    // The player's display options. The window goes borderless fullscreen or windowed when
    // `fullscreen` changes (F11 still toggles it in between); frames start no faster than
    // `frameRateCap` per second (0: no cap of the player's, whatever the game asks), vertical
    // sync or not; the 3D pass renders at `renderScale` (0.5..1) of what the quality level
    // gives, the UI always at the window's resolution.
    bool fullscreen = false;
    int frameRateCap = 0;
    float renderScale = 1.f;
};
