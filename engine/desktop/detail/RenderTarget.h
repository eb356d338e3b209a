#pragma once
// An offscreen colour (RGBA8) and depth framebuffer of a given size.
#include <epoxy/gl.h>

class RenderTarget {
  public:
    ~RenderTarget();
    // (Re)allocates when the size changed; false (logged) when the GL refuses it.
    bool Ensure(int width, int height);
    void Bind() const;
    GLuint colorTexture() const { return color_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Frees the GL objects (the target reallocates on the next Ensure).
    void Release();

  private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
};
