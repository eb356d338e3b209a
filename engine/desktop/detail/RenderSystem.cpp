/*
 * Runs a frame from camera choice to finished picture. Init must succeed before Render draws
 * anything, and Shutdown turns drawing off again. Render calls DrawFrame for the window and then,
 * when a capture path is pending, WriteCapture, which either reads back the window or runs
 * DrawFrame a second time at a larger size into its own targets.
 */
#include "engine/desktop/detail/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/desktop/PngFile.h"
#include "engine/desktop/TextEngine.h"
#include "engine/desktop/Window.h"
#include "engine/desktop/detail/QualityLevels.h"
#include "engine/desktop/detail/UIRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderers.h"

RenderSystem::RenderSystem(Runtime& rt, Window& window) : rt_(rt), window_(&window) {}
RenderSystem::~RenderSystem() = default;

bool RenderSystem::Init() {
    scene_ = std::make_unique<SceneRenderer>();
    grading_ = std::make_unique<ColorGrading>();
    text_ = std::make_unique<TextEngine>();
    // UIRenderer is given the text engine by reference, so text_ has to exist first.
    ui_ = std::make_unique<UIRenderer>(*text_);
    bool ok = scene_->Init();
    // The call stands left of &&, so each part is initialised even when an earlier one failed.
    ok = grading_->Init() && ok;
    ok = ui_->Init() && ok;
    ready_ = ok;
    return ok;
}

void RenderSystem::Shutdown() {
    ready_ = false;
    scene_.reset();
    grading_.reset();
    ui_.reset();
    sceneTarget_.Release();
    captureScene_.Release();
    captureFinal_.Release();
    window_ = nullptr;
}

Camera* RenderSystem::ViewCamera() const {
    if (Camera* o = override_.get(); o && o->isActiveAndEnabled()) return o;
    if (Camera* m = Camera::main()) return m;
    Camera* best = nullptr;
    // With equal depths the camera listed first is kept.
    for (Camera* c : Camera::allCameras())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

// A second request before the next frame replaces the first.
void RenderSystem::RequestCapture(const std::string& path, int superSize) {
    capturePath_ = path;
    captureScale_ = std::clamp(superSize, 1, 8);
}

void RenderSystem::DrawFrame(int w, int h, float uiScale, RenderTarget* finalTarget) {
    // Captures use their own scene target, so a large screenshot does not force the window's
    // target to be reallocated for it and again afterwards.
    RenderTarget& target = finalTarget ? captureScene_ : sceneTarget_;
    const QualityProfile& quality = QualityProfileOf(rt_.qualityLevel);
    const RenderSettings* settings = RenderSettings::Find(rt_);
    // Both factors multiply: a quality scale of 0.5 with a setting of 0.5 draws the scene of a
    // 1920x1080 window at 480x270.
    const float scale =
        quality.renderScale * std::clamp(settings ? settings->renderScale : 1.f, 0.5f, 1.f);
    const int sw = std::max(1, (int)std::lround(w * scale));
    const int sh = std::max(1, (int)std::lround(h * scale));
    if (!target.Ensure(sw, sh, quality.msaaSamples)) return;
    target.Bind();
    scene_->textures().SetTrilinear(quality.trilinear);
    Camera* cam = ViewCamera();
    float aspect = (float)w / (float)h;
    ViewParams view;
    bool gradeSetting = settings ? settings->colorGrading : true;
    bool grade = gradeSetting;
    if (cam) {
        view = SceneRenderer::ViewFromCamera(*cam, aspect, quality.viewDistance);
        grade = gradeSetting && cam->colorGrading;
        // The settings can switch fog off but not on; a camera without fog stays without it.
        // Grading likewise needs both to agree.
        if (settings && !settings->fog) view.fog = false;
    } else {
        // No camera in the scene: look over the map from above its south edge.
        view = SceneRenderer::ViewFromPose(Vector3(0, 120, -420), Quat::Euler(14, 0, 0), 60, 0.3f,
                                           1500, aspect);
    }
    view.detailCull = quality.detailCull;
    RenderStats stats;
    scene_->Draw(rt_, view, stats);
    // Must come before the grading pass, which samples the colour texture; multisampled drawing
    // reaches that texture only here.
    target.Resolve();
    if (finalTarget) {
        finalTarget->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
    }
    grading_->Apply(target.colorTexture(), grade);
    stats.drawCalls++;
    ui_->Draw(rt_, w, h, uiScale, stats);
    // A capture redraws the same frame, so its counts are not kept.
    if (!finalTarget) stats_ = stats;
}

void RenderSystem::Render() {
    if (!ready_ || !window_) return;
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    DrawFrame(w, h, 1.f, nullptr);
    if (!capturePath_.empty()) WriteCapture(w, h);
}

void RenderSystem::WriteCapture(int w, int h) {
    // The request is taken before anything can fail, so a failed capture is not tried again each
    // frame. A moved-from string has unspecified contents, hence the clear.
    std::string path = std::move(capturePath_);
    capturePath_.clear();
    std::vector<uint8_t> rgba;
    int cw = w, ch = h;
    if (captureScale_ <= 1) {
        if (!ReadFrame(cw, ch, rgba)) return;
    } else {
        cw = w * captureScale_;
        ch = h * captureScale_;
        if (!captureFinal_.Ensure(cw, ch)) {
            Debug::LogError("Screenshot not taken: no offscreen target of " + std::to_string(cw) +
                            "x" + std::to_string(ch));
            return;
        }
        // The UI scale grows with the picture: at 2, an 800x600 window gives 1600x1200 with UI
        // elements twice as many pixels wide, so the layout matches the window.
        DrawFrame(cw, ch, (float)captureScale_, &captureFinal_);
        rgba.resize((size_t)cw * ch * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // GL rows run bottom up.
        for (int y = 0; y < ch / 2; ++y)
            std::swap_ranges(rgba.begin() + (size_t)y * cw * 4,
                             rgba.begin() + (size_t)(y + 1) * cw * 4,
                             rgba.begin() + (size_t)(ch - 1 - y) * cw * 4);
        glViewport(0, 0, w, h);
    }
    if (WritePng(path, cw, ch, rgba)) Debug::Log("Screenshot written: " + path);
}

bool RenderSystem::ReadFrame(int& w, int& h, std::vector<uint8_t>& rgba) const {
    if (!window_) return false;
    window_->DrawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    rgba.resize((size_t)w * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Row y trades places with row h - 1 - y, turning the GL's bottom-up order into top row first.
    // With an odd height the middle row stays put.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rgba.begin() + (size_t)y * w * 4, rgba.begin() + (size_t)(y + 1) * w * 4,
                         rgba.begin() + (size_t)(h - 1 - y) * w * 4);
    // The window has no alpha to speak of: the picture is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}
