/*
 * Rasterises glyphs with FreeType on first request and packs them left to right into shelves of
 * one square coverage image. Get looks in the slot map first, so a glyph is drawn once per font
 * and size until Clear empties the map. When a glyph does not fit, Get only raises a flag and the
 * next BeginFrame clears, so slots handed out during a frame keep their pixels.
 */
#include "engine/desktop/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/desktop/FontSet.h"

GlyphAtlas::GlyphAtlas(const FontSet& fonts, int size) : fonts_(fonts), size_(size) {
    Clear();
}

void GlyphAtlas::Clear() {
    pixels_.assign((size_t)size_ * size_, 0);
    slots_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    dirtyBegin_ = 0;
    dirtyEnd_ = size_;
    overflowed_ = false;
    ++generation_;
}

void GlyphAtlas::BeginFrame() {
    if (overflowed_) Clear();
}

const GlyphSlot& GlyphAtlas::Get(int font, uint32_t glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Font from bit 56, size from bit 40, glyph in the low 32 bits: font 1, size 16, glyph 5 give
    // 0x0100100000000005.
    uint64_t key = ((uint64_t)font << 56) | ((uint64_t)pixelSize << 40) | glyph;
    if (auto it = slots_.find(key); it != slots_.end()) return it->second;
    if (font < 0 || font >= fonts_.count()) return invalid_;
    FT_Face face = fonts_.face(font).ft;
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        // A failure is cached as a valid slot of zero size, so FreeType is not asked again.
        return slots_[key] = GlyphSlot{0, 0, 0, 0, 0, 0, true};
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    GlyphSlot s;
    s.w = (int)bm.width;
    s.h = (int)bm.rows;
    s.left = face->glyph->bitmap_left;
    s.top = face->glyph->bitmap_top;
    s.valid = true;
    if (s.w == 0 || s.h == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
        s.w = s.h = 0;
        return slots_[key] = s;
    }
    // One pixel of border keeps linear filtering from bleeding between glyphs.
    int pw = s.w + 1, ph = s.h + 1;
    if (shelfX_ + pw > size_) {
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    if (pw > size_ || shelfY_ + ph > size_) {
        overflowed_ = true;
        return invalid_;
    }
    s.x = shelfX_;
    s.y = shelfY_;
    for (int row = 0; row < s.h; ++row) {
        const uint8_t* src = bm.buffer + (ptrdiff_t)row * bm.pitch;
        std::copy(src, src + s.w, pixels_.begin() + (size_t)(s.y + row) * size_ + s.x);
    }
    shelfX_ += pw;
    shelfH_ = std::max(shelfH_, ph);
    dirtyBegin_ = std::min(dirtyBegin_, s.y);
    dirtyEnd_ = std::max(dirtyEnd_, s.y + s.h);
    return slots_[key] = s;
}
