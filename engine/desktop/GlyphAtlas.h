#pragma once
// Glyph pictures of the font chain at the sizes in use, packed into one 8-bit coverage
// image in shelves. The renderer uploads the changed rows; when the image is full it is
// cleared and filled again with the glyphs the next frames ask for.
#include <cstdint>
#include <unordered_map>
#include <vector>

class FontSet;

struct GlyphSlot {
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the atlas (y down)
    int left = 0, top = 0;           // bitmap offset from the pen: right, and up from the baseline
    bool valid = false;
};

class GlyphAtlas {
  public:
    GlyphAtlas(const FontSet& fonts, int size = 1024);

    // The glyph at a pixel size (rounded, 4..256), rasterised on first use. An empty glyph
    // (a space) gives a slot with zero size. Returns an invalid slot when the atlas cannot hold
    // it this frame.
    const GlyphSlot& Get(int font, uint32_t glyph, int pixelSize);

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Rows changed since the last MarkClean (dirtyEnd <= dirtyBegin when none).
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void MarkClean() { dirtyBegin_ = size_, dirtyEnd_ = 0; }
    // Bumped whenever the atlas was cleared: slots handed out before are no longer valid.
    int generation() const { return generation_; }
    // Clears the atlas if it overflowed during the last frame (call between frames).
    void BeginFrame();

  private:
    void Clear();
    const FontSet& fonts_;
    int size_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, GlyphSlot> slots_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    int generation_ = 0;
    bool overflowed_ = false;
    GlyphSlot invalid_;
};
