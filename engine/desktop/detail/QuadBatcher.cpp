/*
 * Collects quads on the CPU as triangles and sends them to the GL in a single upload. Init comes
 * first, with a current context; a pass is then Begin, the Quad, Rect and clip calls, and Flush.
 * Each vertex carries its own clip rectangle, so changing the clip does not split a batch, while
 * changing the texture does. Quads are drawn in the order queued, so later ones blend over earlier
 * ones.
 */
#include "engine/desktop/detail/QuadBatcher.h"

#include <algorithm>

namespace {
// Maps pixels to clip space with y flipped: on a target 800 wide, x = 200 becomes -0.5, and y = 0
// becomes 1, the top edge.
const char* kVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec2 vPos;
flat out vec4 vClip;
void main() {
    vUV = aUV;
    vColor = aColor;
    vPos = aPos;
    vClip = aClip;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
const char* kFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec2 vPos;
flat in vec4 vClip;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    if (vPos.x < vClip.x || vPos.y < vClip.y || vPos.x > vClip.z || vPos.y > vClip.w) discard;
    fragColor = texture(uTex, vUV) * vColor;
}
)";
}  // namespace

QuadBatcher::~QuadBatcher() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool QuadBatcher::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The offsets count floats in Vertex: position at 0, uv at 2, colour at 4, clip at 8. The
    // struct, these calls and the shader locations must change together.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(8 * sizeof(float)));
    glBindVertexArray(0);
    return program_.Build("ui", kVS, kFS);
}

void QuadBatcher::Begin(int w, int h, float scale) {
    w_ = w > 0 ? w : 1;
    h_ = h > 0 ? h : 1;
    scale_ = scale;
    vertices_.clear();
    batches_.clear();
    ClearClip();
}

// Stored in target pixels, like the vertices. Begin must come first, since it sets the scale and
// resets the clip.
void QuadBatcher::SetClip(float x0, float y0, float x1, float y1) {
    clip_[0] = x0 * scale_;
    clip_[1] = y0 * scale_;
    clip_[2] = x1 * scale_;
    clip_[3] = y1 * scale_;
}

void QuadBatcher::ClearClip() {
    clip_[0] = clip_[1] = -1e9f;
    clip_[2] = clip_[3] = 1e9f;
}

void QuadBatcher::Quad(GLuint texture, const Vector2 c[4], const Vector2 uv[4], const Color& col) {
    if (col.a <= 0.f) return;
    if (batches_.empty() || batches_.back().first != texture)
        batches_.push_back({texture, vertices_.size()});
    // Two triangles share the diagonal from corner 0 to corner 2, so a quad takes six vertices.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        vertices_.push_back({c[i].x * scale_, c[i].y * scale_, uv[i].x, uv[i].y, col.r, col.g,
                             col.b, col.a, clip_[0], clip_[1], clip_[2], clip_[3]});
}

void QuadBatcher::Rect(GLuint texture, float x, float y, float w, float h, float u0, float v0,
                       float u1, float v1, const Color& color) {
    const Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad(texture, c, uv, color);
}

int QuadBatcher::Flush() {
    // The queue is emptied even when nothing can be drawn, so it does not grow from pass to pass.
    if (vertices_.empty() || !program_.valid()) {
        vertices_.clear();
        batches_.clear();
        return 0;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), (float)w_, (float)h_);
    glUniform1i(program_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // A quad takes 288 bytes (6 vertices of 12 floats). Growing from 576 to fit a third quad
    // reserves 1152, not 864, so growth stays rare.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    int calls = 0;
    for (size_t i = 0; i < batches_.size(); ++i) {
        size_t first = batches_[i].second;
        size_t last = i + 1 < batches_.size() ? batches_[i + 1].second : vertices_.size();
        glBindTexture(GL_TEXTURE_2D, batches_[i].first);
        glDrawArrays(GL_TRIANGLES, (GLint)first, (GLsizei)(last - first));
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    vertices_.clear();
    batches_.clear();
    return calls;
}
