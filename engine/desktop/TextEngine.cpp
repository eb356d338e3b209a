/*
 * Takes coloured text from shaping through layout to pixels in a plain RGBA image. Layout draws
 * nothing; its result goes to DrawToImage, which fetches each glyph from the atlas and blends it
 * in, clipped to the image.
 */
#include "engine/desktop/TextEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

TextEngine::TextEngine(const std::vector<std::string>& fontPaths)
    : shaper_(fonts_), atlas_(fonts_, 2048) {
    if (fonts_.Load(fontPaths.empty() ? FontSet::DefaultFontPaths() : fontPaths) == 0)
        Debug::LogError("No font could be opened: text will not be drawn");
}

TextLayoutResult TextEngine::Layout(const std::vector<ColoredText>& pieces,
                                    const TextLayoutSettings& s, std::vector<uint32_t>* missing) {
    ShapeResult shaped = shaper_.Shape(pieces);
    // Added to the end, so one list can gather missing characters over several calls.
    if (missing) missing->insert(missing->end(), shaped.missing.begin(), shaped.missing.end());
    return TextLayout::Layout(shaped, fonts_, s);
}

void TextEngine::DrawToImage(const TextLayoutResult& text, float pixelSize, int x, int y, int w,
                             int h, std::vector<uint8_t>& rgba) {
    if (rgba.size() < (size_t)w * h * 4) return;
    int px = (int)std::lround(pixelSize);
    // Held by reference, so glyphs that Get rasterises during the loop show up here too.
    const std::vector<uint8_t>& atlas = atlas_.pixels();
    for (const PlacedGlyph& g : text.glyphs) {
        const GlyphSlot& s = atlas_.Get(g.font, g.glyph, px);
        if (!s.valid || s.w == 0) continue;
        int gx = x + (int)std::lround(g.x) + s.left;
        // Rows grow downwards but top counts up from the baseline: a baseline at row 20 and a top
        // of 12 start at row 8.
        int gy = y + (int)std::lround(g.y) - s.top;
        for (int r = 0; r < s.h; ++r) {
            int iy = gy + r;
            if (iy < 0 || iy >= h) continue;
            for (int c = 0; c < s.w; ++c) {
                int ix = gx + c;
                if (ix < 0 || ix >= w) continue;
                float a = atlas[(size_t)(s.y + r) * atlas_.size() + s.x + c] / 255.f * g.color.a;
                if (a <= 0) continue;
                uint8_t* d = &rgba[((size_t)iy * w + ix) * 4];
                const float src[3] = {g.color.r, g.color.g, g.color.b};
                // Mixes by coverage times colour alpha: white at 0.5 over a value of 100 gives
                // 178.
                for (int k = 0; k < 3; ++k)
                    d[k] = (uint8_t)std::lround(d[k] * (1 - a) +
                                                255.f * std::clamp(src[k], 0.f, 1.f) * a);
                // Alpha only fills what is still transparent, so an opaque pixel stays at 255.
                d[3] = (uint8_t)std::lround(std::min(255.f, d[3] + 255.f * a * (1 - d[3] / 255.f)));
            }
        }
    }
}
