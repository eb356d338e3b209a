/*
 * Copies a scene texture over the whole viewport, with or without grading. Init must succeed
 * before Apply draws anything.
 */
#include "engine/desktop/detail/ColorGrading.h"

namespace {
// Vertices 0, 1, 2 land at (-1,-1), (3,-1), (-1,3): one triangle covering the viewport, with no
// vertex buffer.
const char* kVS = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Mixing by 1.18 pushes colours away from their grey and past 0..1, so they are clamped before the
// S-curve, which takes 0.25 to about 0.21.
const char* kFS = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uScene;
uniform int uGrade;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUV).rgb;
    if (uGrade == 1) {
        float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = clamp(mix(vec3(l), c, 1.18), 0.0, 1.0);
        vec3 s = c * c * (3.0 - 2.0 * c);
        c = mix(c, s, 0.45);
        c *= mix(vec3(0.96, 0.99, 1.05), vec3(1.04, 1.0, 0.95), smoothstep(0.2, 0.8, l));
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";
}  // namespace

ColorGrading::~ColorGrading() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ColorGrading::Init() {
    // Stays empty, but a core profile needs one bound to draw.
    glGenVertexArrays(1, &vao_);
    return program_.Build("color grading", kVS, kFS);
}

// Leaves depth test, blending and culling off for whatever draws next.
void ColorGrading::Apply(GLuint sceneTexture, bool enabled) {
    if (!program_.valid()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    glUniform1i(program_.Uniform("uScene"), 0);
    glUniform1i(program_.Uniform("uGrade"), enabled ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}
