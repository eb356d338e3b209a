#pragma once
// The colour-correction camera effect: copies the rendered scene to the bound framebuffer,
// through tone curves (a gentle S-curve, a little saturation, warm highlights and cool
// shadows) when switched on, unchanged when off.
#include "engine/desktop/detail/GLProgram.h"

class ColorGrading {
  public:
    ~ColorGrading();
    bool Init();
    // Draws the texture over the whole bound viewport.
    void Apply(GLuint sceneTexture, bool enabled);

  private:
    GLProgram program_;
    GLuint vao_ = 0;
};
