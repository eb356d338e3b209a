// Every bot name must render with real glyphs: each code point is drawn by some font of
// the chain after shaping, and the picture of each name has ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/match/BotNames.h"
#include "engine/desktop/PngFile.h"
#include "engine/desktop/TextEngine.h"
#include "engine/ui/RichText.h"

namespace {
std::vector<ColoredText> Pieces(const std::string& name) {
    std::vector<ColoredText> out;
    for (const TextRun& r : RichText::Parse(name, Color::white())) out.push_back({r.text, r.color});
    return out;
}

std::string Hex(uint32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return buf;
}

constexpr uint8_t kBackground = 24;

int InkPixels(const std::vector<uint8_t>& rgba, int w, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgba[((size_t)y * w + x) * 4];
            // Ink in any colour: a channel well away from the background (rich-text names
            // draw green or red, not only white).
            n += std::max({p[0], p[1], p[2]}) > kBackground + 60;
        }
    return n;
}
}  // namespace

TEST(GlyphCoverage, EveryBotNameHasAGlyphForEveryCharacter) {
    TextEngine text;
    ASSERT_GE(text.fonts().count(), 3) << "the DejaVu, Noto Devanagari and Droid fonts must open";
    const auto& names = BotDisplayNames();
    ASSERT_FALSE(names.empty());
    const int rowH = 40, w = 1400, h = rowH * (int)names.size();
    std::vector<uint8_t> image((size_t)w * h * 4, kBackground);
    for (size_t i = 3; i < image.size(); i += 4) image[i] = 255;
    for (size_t i = 0; i < names.size(); ++i) {
        TextLayoutSettings s;
        s.pixelSize = 24;
        s.width = (float)w;
        s.height = (float)rowH;
        s.wrap = false;
        std::vector<uint32_t> missing;
        TextLayoutResult r = text.Layout(Pieces(names[i]), s, &missing);
        std::string list;
        for (uint32_t cp : missing) list += Hex(cp) + " ";
        EXPECT_TRUE(missing.empty()) << "name " << i << " \"" << names[i] << "\" misses " << list;
        text.DrawToImage(r, s.pixelSize, 4, (int)i * rowH, w, h, image);
        EXPECT_GT(InkPixels(image, w, (int)i * rowH, (int)(i + 1) * rowH), 20)
            << "name " << i << " \"" << names[i] << "\" drew nothing";
    }
    // The picture is kept beside the test for a person to look at.
    WritePng("bot_names.png", w, h, image);
}

TEST(GlyphCoverage, ShapingJoinsDevanagariAndKeepsMarksOnTheirBase) {
    TextEngine text;
    ASSERT_GE(text.fonts().count(), 2);
    struct Case {
        const char* text;
        int maxGlyphs;  // shaping must merge clusters: fewer glyphs than code points
    };
    const Case cases[] = {
        {"क्ष", 2},                         // KA + VIRAMA + SSA forms a conjunct
        {"P\xCC\x96\xCC\x9D\xCC\x80", 4},  // a base with three combining marks stays one cluster
    };
    for (const Case& c : cases) {
        TextLayoutSettings s;
        s.wrap = false;
        std::vector<uint32_t> missing;
        TextLayoutResult r = text.Layout({{c.text, Color::white()}}, s, &missing);
        EXPECT_TRUE(missing.empty()) << c.text;
        EXPECT_LE((int)r.glyphs.size(), c.maxGlyphs) << c.text;
        EXPECT_GE((int)r.glyphs.size(), 1) << c.text;
    }
}

TEST(GlyphCoverage, CodePointsNoFontHasAreReported) {
    TextEngine text;
    ASSERT_GE(text.fonts().count(), 1);
    TextLayoutSettings s;
    std::vector<uint32_t> missing;
    // U+E000 is private use: no font of the chain draws it. Controls and joiners are not
    // missing glyphs, they are never drawn.
    text.Layout({{"a\xEE\x80\x80"
                  "b\x01\xE2\x80\x8D",
                  Color::white()}},
                s, &missing);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], 0xE000u);
}
