/*
 * Owns up to two framebuffers of one size: a plain one whose colour is a texture, and a
 * multisampled one made of renderbuffers. Ensure comes first; a frame then goes through Bind,
 * drawing and Resolve before its colour texture is read. Without the multisampled framebuffer,
 * drawing goes straight into the plain one and Resolve has nothing to do.
 */
#include "engine/desktop/detail/RenderTarget.h"

#include <algorithm>

#include "engine/core/Debug.h"

RenderTarget::~RenderTarget() {
    Release();
}

// Names and sizes are zeroed after deletion, so a second call deletes nothing and the next Ensure
// allocates afresh.
void RenderTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    GLuint rbs[] = {msColor_, msDepth_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    fbo_ = color_ = depth_ = msFbo_ = msColor_ = msDepth_ = 0;
    w_ = h_ = 0;
    requested_ = samples_ = 0;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
    samples = std::max(samples, 0);
    // Compares with the samples asked for, not those granted. A request for 8 on a GL limited to 4
    // leaves samples_ at 4, and comparing with that would reallocate every frame.
    if (fbo_ && width == w_ && height == h_ && samples == requested_) return true;
    Release();
    if (width <= 0 || height <= 0) return false;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Debug::LogError("Offscreen framebuffer not available");
        Release();
        return false;
    }
    // AllocateMultisampled reads w_ and h_, so they are set before it runs.
    w_ = width;
    h_ = height;
    requested_ = samples;
    // Without multisampling the frame is still drawn, only with harder edges.
    if (samples > 0 && !AllocateMultisampled(samples))
        Debug::LogWarning("Multisampling not available; drawing without it");
    return true;
}

bool RenderTarget::AllocateMultisampled(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, (int)most);
    // Fewer than two samples would gain nothing over the plain framebuffer, so none is built.
    if (samples < 2) return false;
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w_, h_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w_, h_);
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              msDepth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // Only the multisampled objects go; the plain framebuffer stays usable. Zeroed names make
        // Bind fall back to it and keep Release from deleting these again.
        glDeleteFramebuffers(1, &msFbo_);
        GLuint rbs[] = {msColor_, msDepth_};
        glDeleteRenderbuffers(2, rbs);
        msFbo_ = msColor_ = msDepth_ = 0;
        return false;
    }
    samples_ = samples;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    glViewport(0, 0, w_, h_);
}

void RenderTarget::Resolve() const {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // Resolving needs source and destination rectangles of equal size. Colour alone is copied, so
    // the depth of the multisampled pass does not reach fbo_.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}
