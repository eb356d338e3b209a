#pragma once
// An offscreen colour (RGBA8) and depth framebuffer of a given size, optionally drawn
// multisampled and resolved into its colour texture.
#include <epoxy/gl.h>

class RenderTarget {
  public:
    ~RenderTarget();
    // (Re)allocates when the size or the samples changed (0: no multisampling; more than the
    // GL offers is lowered to its maximum); false (logged) when the GL refuses it.
    bool Ensure(int width, int height, int samples = 0);
    // Binds the framebuffer to draw into, with a viewport of its size.
    void Bind() const;
    // Makes what was drawn readable in colorTexture() (resolves the samples).
    void Resolve() const;
    GLuint colorTexture() const { return color_; }
    int width() const { return w_; }
    int height() const { return h_; }
    int samples() const { return samples_; }

    // Frees the GL objects (the target reallocates on the next Ensure).
    void Release();

  private:
    bool AllocateMultisampled(int samples);

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    int w_ = 0, h_ = 0;
    int requested_ = 0, samples_ = 0;
};
