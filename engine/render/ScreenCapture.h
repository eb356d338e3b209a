#pragma once
// The screenshot service: game code asks for a PNG of the next frame. The desktop front end
// installs the real capture; headless runs have none, and a request is logged and ignored.
#include <string>

#include "engine/core/Runtime.h"

class ScreenCapture : public EngineSystem {
  public:
    // Writes the next frame drawn to a PNG at `path`, superSize (1..8) times the window's
    // size. Without a screen: one log line, nothing written.
    static void CaptureScreenshot(const std::string& path, int superSize = 1);

    // What an installed capture does with a request (registered as rt.AddSystem<ScreenCapture>).
    virtual void Capture(const std::string& path, int superSize) = 0;
};
