/*
 * Turns coloured UTF-8 into glyphs measured in em. Shape decodes the pieces into one list of code
 * points with a parallel list of colours and cuts it at newlines. ShapeParagraph then picks a font
 * for each code point, groups neighbours of one font into runs and has HarfBuzz shape each run.
 * Cluster numbers lead from each glyph back to its code point, and so to its colour and whether it
 * is a space.
 */
#include "engine/desktop/TextShaper.h"

#include <hb.h>

#include "engine/desktop/FontSet.h"

std::vector<uint32_t> TextShaper::DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    const auto* p = (const unsigned char*)s.data();
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned c = p[i];
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte matches nothing and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte; each later byte adds six. C3 A9 gives 3, then
        // (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid.
        static const uint32_t minFor[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Only one byte is skipped, so decoding resumes at the next one: C0 80 decodes to 0, below
        // the minimum 0x80, and yields two U+FFFD.
        if (!ok || cp < minFor[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

bool TextShaper::IsDefaultIgnorable(uint32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
    return cp == 0xAD || cp == 0x34F || cp == 0x61C || cp == 0x115F || cp == 0x1160 ||
           cp == 0x17B4 || cp == 0x17B5 || (cp >= 0x180B && cp <= 0x180F) ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           cp == 0xFEFF || cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFF8) ||
           (cp >= 0x1BCA0 && cp <= 0x1BCA3) || (cp >= 0x1D173 && cp <= 0x1D17A) ||
           (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// True for code points that should not change font on their own. Among ASCII that is everything
// but letters; | 0x20 folds upper case onto lower case, so digits, spaces and punctuation stay
// with the text before them.
static bool StaysWithPrevious(uint32_t cp) {
    if (cp == 0x200C || cp == 0x200D) return true;  // joiners belong to their neighbours
    if (cp < 0x80) return !((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z');
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

ShapeResult TextShaper::Shape(const std::vector<ColoredText>& pieces) const {
    ShapeResult out;
    std::vector<uint32_t> cps;
    std::vector<Color> colors;
    // Runs at each newline and once at the end, so "a\n" gives two paragraphs, the second empty,
    // and empty input gives one.
    auto flush = [&] {
        ShapeParagraph(cps, colors, out);
        cps.clear();
        colors.clear();
    };
    for (const ColoredText& piece : pieces) {
        for (uint32_t cp : DecodeUtf8(piece.text)) {
            if (cp == '\n') {
                flush();
                continue;
            }
            // Replaced before shaping, since a tab counts as ignorable and would not get a font.
            if (cp == '\t') cp = ' ';
            cps.push_back(cp);
            colors.push_back(piece.color);
        }
    }
    flush();
    return out;
}

void TextShaper::ShapeParagraph(const std::vector<uint32_t>& cps, const std::vector<Color>& colors,
                                ShapeResult& out) const {
    ShapedParagraph para;
    const int n = (int)cps.size();
    // Font of each code point (-1: none can draw it, -2: never drawn).
    std::vector<int> fontOf(n, -2);
    // Last font that was chosen. Ignorable and undrawable code points leave it as it is, so a mark
    // after them can still join the earlier font.
    int prev = -1;
    for (int i = 0; i < n; ++i) {
        uint32_t cp = cps[i];
        // The two joiners go on to the font choice because they can change how their neighbours
        // are shaped.
        if (IsDefaultIgnorable(cp) && cp != 0x200C && cp != 0x200D) continue;
        int f = (prev >= 0 && StaysWithPrevious(cp) && fonts_.HasGlyph(prev, cp))
                    ? prev
                    : fonts_.FontFor(cp);
        // Stays at -2, so it neither splits the run nor counts as missing.
        if (f < 0 && (cp == 0x200C || cp == 0x200D)) continue;  // joiner no font knows
        fontOf[i] = f;
        if (f < 0) {
            out.missing.push_back(cp);
            continue;
        }
        prev = f;
    }
    hb_buffer_t* buf = hb_buffer_create();
    int i = 0;
    while (i < n) {
        if (fontOf[i] < 0) {
            ++i;
            continue;
        }
        // The run is [i, j). Fonts 0, 0, 1, 0 make three runs; 0, -2, 0 makes one.
        int f = fontOf[i], j = i + 1;
        // Ignorable code points inside a run are handed to HarfBuzz, which removes them.
        while (j < n && (fontOf[j] == f || fontOf[j] == -2)) ++j;
        hb_buffer_clear_contents(buf);
        hb_buffer_set_flags(buf, (hb_buffer_flags_t)(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES |
                                                     (i == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                     (j == n ? HB_BUFFER_FLAG_EOT : 0)));
        // Passes the whole paragraph with the run as a range, so HarfBuzz sees the context around
        // it and cluster values are indexes into cps, not into the run.
        hb_buffer_add_codepoints(buf, cps.data(), n, i, j - i);
        // Derives script and direction from the contents, so it has to follow the adding of the
        // code points.
        hb_buffer_guess_segment_properties(buf);
        const FontFace& face = fonts_.face(f);
        hb_shape(face.hb, buf, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        float em = (float)face.unitsPerEm;
        for (unsigned g = 0; g < count; ++g) {
            int src = (int)info[g].cluster;
            if (src < 0 || src >= n) src = i;
            // Glyph 0 is the font's "not defined" glyph. It is left out together with its advance,
            // so it takes no room.
            if (info[g].codepoint == 0) {
                // The chosen font could not shape this cluster after all.
                if (!IsDefaultIgnorable(cps[src])) out.missing.push_back(cps[src]);
                continue;
            }
            ShapedGlyph sg;
            sg.font = f;
            sg.glyph = info[g].codepoint;
            // Font units to em: 1024 at 2048 units per em is 0.5.
            sg.xOffset = pos[g].x_offset / em;
            sg.yOffset = pos[g].y_offset / em;
            sg.advance = pos[g].x_advance / em;
            sg.color = colors[src];
            sg.source = src;
            // TextLayout breaks lines only after these. A no-break space is not among them, so it
            // holds its neighbours together.
            sg.space = cps[src] == ' ' || cps[src] == 0x3000;
            // Counts trailing spaces too, unlike the trimmed line widths in TextLayout.
            para.width += sg.advance;
            para.glyphs.push_back(sg);
        }
        i = j;
    }
    hb_buffer_destroy(buf);
    out.paragraphs.push_back(std::move(para));
}
