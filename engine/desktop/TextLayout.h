#pragma once
// Places shaped text in a rectangle: line breaks at spaces (or anywhere in a word longer
// than the line), horizontal and vertical alignment, line spacing, in pixels.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/desktop/TextShaper.h"

struct TextLayoutSettings {
    float pixelSize = 14;
    float lineSpacing = 1;
    int hAlign = 0;  // 0 left, 1 centre, 2 right
    int vAlign = 0;  // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    float width = 0, height = 0;  // the rectangle, pixels
};

struct PlacedGlyph {
    int font = 0;
    uint32_t glyph = 0;
    float x = 0,
          y = 0;  // pen position on the baseline, pixels from the rectangle's top left (y down)
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    float textWidth = 0, textHeight = 0;  // pixels
    int lineCount = 0;
};

namespace TextLayout {
// Lays out shaped paragraphs; fonts gives the line metrics of the first font.
TextLayoutResult Layout(const ShapeResult& shaped, const FontSet& fonts,
                        const TextLayoutSettings& settings);
}  // namespace TextLayout
