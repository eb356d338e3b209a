#pragma once
// Turns coloured UTF-8 text into positioned glyphs of the font chain: each code point
// goes to the first font that has it (marks, spaces and joiners stay with the font of
// the text before them), and each run of one font is shaped by HarfBuzz as a whole, so
// Devanagari conjuncts, combining marks and CJK come out as the fonts intend.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class FontSet;

// A piece of text in one colour (the rich-text parser's runs map onto it).
struct ColoredText {
    std::string text;
    Color color = Color::white();
};

struct ShapedGlyph {
    int font = 0;
    uint32_t glyph = 0;
    float xOffset = 0, yOffset = 0;  // from the pen position, in em (y up)
    float advance = 0;               // in em
    Color color;
    int source = 0;  // index of the first code point of its cluster
    bool space = false;
};

// One paragraph (no line breaks) shaped, glyphs in visual order.
struct ShapedParagraph {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;  // in em
};

struct ShapeResult {
    std::vector<ShapedParagraph> paragraphs;  // split at '\n'
    // Code points that no font of the chain can draw (each once per occurrence).
    std::vector<uint32_t> missing;
};

class TextShaper {
  public:
    explicit TextShaper(const FontSet& fonts) : fonts_(fonts) {}
    // Shapes the pieces as one text. Invalid UTF-8 becomes U+FFFD; tabs become spaces.
    ShapeResult Shape(const std::vector<ColoredText>& pieces) const;

    // Code points that are never drawn (controls, joiners, variation selectors, ...).
    static bool IsDefaultIgnorable(uint32_t cp);
    // Decodes UTF-8; each invalid byte becomes U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(const std::string& s);

  private:
    void ShapeParagraph(const std::vector<uint32_t>& cps, const std::vector<Color>& colors,
                        ShapeResult& out) const;
    const FontSet& fonts_;
};
