/*
 * Forwards screenshot requests to the renderer; after Detach, or with an empty path, a request
 * only logs a warning.
 */
#include "engine/desktop/DesktopScreenCapture.h"

#include "engine/core/Debug.h"
#include "engine/desktop/detail/RenderSystem.h"

void DesktopScreenCapture::Capture(const std::string& path, int superSize) {
    if (!render_ || path.empty()) {
        Debug::LogWarning("Screenshot not taken (window closed or no path): " + path);
        return;
    }
    render_->RequestCapture(path, superSize);
}
