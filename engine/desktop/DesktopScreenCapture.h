#pragma once
// The screenshot service of the window: requests go to the renderer, which writes the PNG
// after drawing the next frame.
#include "engine/render/ScreenCapture.h"

class RenderSystem;

class DesktopScreenCapture : public ScreenCapture {
  public:
    explicit DesktopScreenCapture(RenderSystem& render) : render_(&render) {}
    void Capture(const std::string& path, int superSize) override;
    // The window is closing: later requests are logged and ignored.
    void Detach() { render_ = nullptr; }

  private:
    RenderSystem* render_;
};
