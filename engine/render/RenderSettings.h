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
};
