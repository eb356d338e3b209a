#pragma once
// Screen-space textured, coloured quads in submission order, batched into one draw per
// run of the same texture. Coordinates are pixels from the top left of the target.
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/desktop/detail/GLProgram.h"

class QuadBatcher {
  public:
    ~QuadBatcher();
    bool Init();
    // Starts a pass over a target of w x h pixels; `scale` maps UI pixels to target pixels.
    void Begin(int w, int h, float scale);
    // Four corners in UI pixels (top-left, top-right, bottom-right, bottom-left) with their uvs.
    void Quad(GLuint texture, const Vector2 corners[4], const Vector2 uvs[4], const Color& color);
    // Axis-aligned rectangle with a uv rectangle (u0, v0) to (u1, v1) from its top left corner.
    void Rect(GLuint texture, float x, float y, float w, float h, float u0, float v0, float u1,
              float v1, const Color& color);
    // Quads queued from now on draw only inside (x0, y0)-(x1, y1), UI pixels from the top
    // left (a UI mask); ClearClip draws everywhere again.
    void SetClip(float x0, float y0, float x1, float y1);
    void ClearClip();
    // Draws what is queued; returns the number of draw calls made.
    int Flush();
    int End() { return Flush(); }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
        float cx0, cy0, cx1, cy1;  // clip rectangle, target pixels from the top left
    };
    float clip_[4] = {-1e9f, -1e9f, 1e9f, 1e9f};
    GLProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::pair<GLuint, size_t>> batches_;  // texture, first vertex
    int w_ = 1, h_ = 1;
    float scale_ = 1;
};
