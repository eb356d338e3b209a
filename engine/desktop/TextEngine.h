#pragma once
// Text for the desktop: the font chain, shaping, layout and the glyph atlas together.
// The UI renderer draws its results with the GPU; DrawToImage draws them on the CPU
// (tests and pictures).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/desktop/FontSet.h"
#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/TextLayout.h"
#include "engine/desktop/TextShaper.h"

class TextEngine {
  public:
    // Opens the fonts (FontSet::DefaultFontPaths unless paths are given).
    explicit TextEngine(const std::vector<std::string>& fontPaths = {});

    // True when at least one font opened.
    bool ready() const { return fonts_.count() > 0; }
    FontSet& fonts() { return fonts_; }
    GlyphAtlas& atlas() { return atlas_; }

    // Shapes and lays out coloured text; code points no font can draw are appended to
    // `missing` when given.
    TextLayoutResult Layout(const std::vector<ColoredText>& pieces, const TextLayoutSettings& s,
                            std::vector<uint32_t>* missing = nullptr);
    // Blends laid-out text into an RGBA image (w x h, top row first) with the rectangle's top
    // left at (x, y). pixelSize must be the one the text was laid out with.
    void DrawToImage(const TextLayoutResult& text, float pixelSize, int x, int y, int w, int h,
                     std::vector<uint8_t>& rgba);

  private:
    FontSet fonts_;
    TextShaper shaper_;
    GlyphAtlas atlas_;
};
