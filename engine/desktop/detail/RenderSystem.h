#pragma once
// The frame the window shows: the 3D scene from the view camera into an offscreen target,
// the colour-grading pass onto the window, then the UI canvases on top. The quality level
// (QualityLevels.h) sets the 3D pass's resolution, multisampling, draw distance, small-
// detail culling and texture filtering; the UI is always drawn at the window's resolution.
// Installed by RunDesktop; drawing happens in the runtime's render step.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/detail/ColorGrading.h"
#include "engine/desktop/detail/RenderTarget.h"
#include "engine/desktop/detail/SceneRenderer.h"
#include "engine/render/Renderers.h"

class Window;
class UIRenderer;
class TextEngine;

class RenderSystem : public EngineSystem {
  public:
    RenderSystem(Runtime& rt, Window& window);
    ~RenderSystem() override;
    // Compiles shaders and opens the fonts; false (logged) when the GL cannot draw.
    bool Init();
    // Frees the GL objects while the context still exists; later frames draw nothing.
    void Shutdown();

    void Render() override;

    // Counts of the last frame drawn.
    const RenderStats& stats() const { return stats_; }
    // The camera the frame is drawn from: the flying camera when engaged, else the main
    // camera, else the enabled camera of highest depth; nullptr draws a default view.
    Camera* ViewCamera() const;
    // Draws from this camera instead of the main one (nullptr: back to the main camera).
    void SetViewOverride(Camera* cam) { override_ = cam; }
    Camera* viewOverride() const { return override_.get(); }

    // The window's back buffer (the frame just drawn, before the swap) as RGBA, top row first.
    bool ReadFrame(int& w, int& h, std::vector<uint8_t>& rgba) const;
    // Writes the next frame drawn to a PNG at superSize times the window size (1..8).
    void RequestCapture(const std::string& path, int superSize = 1);
    bool capturePending() const { return !capturePath_.empty(); }

    TextEngine& text() { return *text_; }
    UIRenderer& ui() { return *ui_; }

  private:
    void DrawFrame(int w, int h, float uiScale, RenderTarget* finalTarget);
    void WriteCapture(int w, int h);

    Runtime& rt_;
    Window* window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<ColorGrading> grading_;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<UIRenderer> ui_;
    RenderTarget sceneTarget_, captureScene_, captureFinal_;
    RenderStats stats_;
    Ref<Camera> override_;
    std::string capturePath_;
    int captureScale_ = 1;
    bool ready_ = false;
};
