/*
 * Breaks shaped paragraphs into lines and gives each visible glyph a pen position in pixels.
 * Layout first collects the lines of all paragraphs through BreakParagraph, since vertical
 * alignment needs the total height, then places them one by one. Widths stay in em until they are
 * multiplied by the pixel size.
 */
#include "engine/desktop/TextLayout.h"

#include <algorithm>

#include "engine/desktop/FontSet.h"

namespace {
struct Line {
    // Points into the ShapeResult given to Layout, so that must outlive the lines.
    const ShapedParagraph* para;
    int begin, end;  // glyph range
    float width;     // em, trailing spaces left out
};

float TrimmedWidth(const ShapedParagraph& p, int b, int e) {
    while (e > b && p.glyphs[e - 1].space) --e;
    float w = 0;
    for (int i = b; i < e; ++i) w += p.glyphs[i].advance;
    return w;
}

// Appends at least one line, even for an empty paragraph, so blank lines keep their height. A
// maxEm of 0 or less means no limit.
void BreakParagraph(const ShapedParagraph& p, float maxEm, bool wrap, std::vector<Line>& lines) {
    int n = (int)p.glyphs.size();
    if (!wrap || maxEm <= 0 || p.width <= maxEm) {
        lines.push_back({&p, 0, n, TrimmedWidth(p, 0, n)});
        return;
    }
    int start = 0;
    while (start < n) {
        float w = 0;
        int lastBreak = -1, i = start;
        for (; i < n; ++i) {
            const ShapedGlyph& g = p.glyphs[i];
            if (g.space) lastBreak = i + 1;
            // Spaces may overhang the limit. The i > start test leaves at least one glyph on a
            // line, or a glyph wider than maxEm would loop forever.
            if (!g.space && w + g.advance > maxEm && i > start) break;
            w += g.advance;
        }
        int end = i;
        if (i < n) {
            // With maxEm 2 and advances of 0.6, "ab cd" overflows at c (2.4), so the line ends
            // after the space at index 3 with a trimmed width of 1.2.
            if (lastBreak > start) {
                end = lastBreak;
            } else {
                // No space on the line: break inside the word, but never inside a cluster.
                while (end > start + 1 && p.glyphs[end].source == p.glyphs[end - 1].source) --end;
            }
        }
        lines.push_back({&p, start, end, TrimmedWidth(p, start, end)});
        start = end;
        while (start < n && p.glyphs[start].space) ++start;  // spaces at a break vanish
    }
}
}  // namespace

TextLayoutResult TextLayout::Layout(const ShapeResult& shaped, const FontSet& fonts,
                                    const TextLayoutSettings& s) {
    TextLayoutResult out;
    // At least 1, because the wrap width is divided by it.
    float px = std::max(1.f, s.pixelSize);
    float ascender = 0.93f, descender = 0.24f, lineGap = 1.17f;
    if (fonts.count() > 0) {
        ascender = fonts.face(0).ascender;
        descender = fonts.face(0).descender;
        lineGap = fonts.face(0).lineGap;
    }
    std::vector<Line> lines;
    for (const ShapedParagraph& p : shaped.paragraphs)
        BreakParagraph(p, s.width / px, s.wrap, lines);
    float lineHeight = lineGap * s.lineSpacing * px;
    out.lineCount = (int)lines.size();
    out.textHeight =
        lines.empty() ? 0 : (ascender + descender) * px + lineHeight * (lines.size() - 1);
    float top = 0;
    if (s.vAlign == 1) top = (s.height - out.textHeight) * 0.5f;
    if (s.vAlign == 2) top = s.height - out.textHeight;
    float baseline = top + ascender * px;
    for (const Line& l : lines) {
        float lw = l.width * px;
        out.textWidth = std::max(out.textWidth, lw);
        float x = 0;
        if (s.hAlign == 1) x = (s.width - lw) * 0.5f;
        if (s.hAlign == 2) x = s.width - lw;
        for (int i = l.begin; i < l.end; ++i) {
            const ShapedGlyph& g = l.para->glyphs[i];
            if (!g.space) {
                // Offsets are y up and the result is y down, hence the minus.
                out.glyphs.push_back(
                    {g.font, g.glyph, x + g.xOffset * px, baseline - g.yOffset * px, g.color});
            }
            x += g.advance * px;
        }
        baseline += lineHeight;
    }
    return out;
}
