/*
 * Forwards a screenshot request to the run's installed capture, testing hasCurrent first so a call
 * outside a run is just logged.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Debug.h"

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    ScreenCapture* s =
        Runtime::hasCurrent() ? Runtime::current().GetSystem<ScreenCapture>() : nullptr;
    if (!s) {
        Debug::Log("Screenshot not taken (no screen): " + path);
        return;
    }
    s->Capture(path, superSize);
}
