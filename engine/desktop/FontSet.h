#pragma once
// The fallback chain of fonts that text is drawn with: DejaVu Sans (Latin, Cyrillic,
// Greek, symbols), Noto Sans Devanagari, Droid Sans Fallback (CJK, fullwidth forms), then
// Noto Sans Math, Symbols and Javanese for the rarer signs in bot handles.
// Each font is opened once with FreeType (glyph pictures) and HarfBuzz (shaping).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

struct FontFace {
    std::string path;
    FT_Face ft = nullptr;       // glyph pictures: its pixel size changes with the text size
    FT_Face shapeFt = nullptr;  // shaping only, fixed at one em = unitsPerEm
    hb_font_t* hb = nullptr;    // on shapeFt, scaled to font units (units per em)
    int unitsPerEm = 1000;
    float ascender = 0.8f;   // per em
    float descender = 0.2f;  // per em, positive below the baseline
    float lineGap = 1.17f;   // baseline-to-baseline, per em
};

class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The standard fallback chain on Debian systems, in order of preference.
    static std::vector<std::string> DefaultFontPaths();
    // Opens the fonts that exist; a missing or unreadable file gets a log line and is skipped.
    // Returns the number of fonts opened.
    int Load(const std::vector<std::string>& paths);

    int count() const { return (int)faces_.size(); }
    const FontFace& face(int i) const { return *faces_[i]; }
    FT_Library library() const { return library_; }
    // True when font i maps the code point to a real glyph (not the missing-glyph box).
    bool HasGlyph(int font, uint32_t codepoint) const;
    // The first font of the chain that has the code point, or -1 when none has it.
    int FontFor(uint32_t codepoint) const;

  private:
    FT_Library library_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    mutable std::unordered_map<uint32_t, int> choice_;
};
