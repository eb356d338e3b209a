// Rich-text markup: colours, styles, nesting, text that only looks like markup, and
// names in every script the bot list uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace {
constexpr Color W = Color::white();
const Color kRed{1, 0, 0, 1};
const Color kLightBlue{0xad / 255.f, 0xd8 / 255.f, 0xe6 / 255.f, 1};
const Color kOrange{1, 0xa5 / 255.f, 0, 1};

// The defaults describe text outside tags; size 0 stands for no size tag.
TextRun Run(std::string text, Color c = W, bool bold = false, bool italic = false, int size = 0) {
    return TextRun{std::move(text), c, bold, italic, size};
}

// Where runs split is part of the expectation: neighbouring text of one style must come back as a
// single run.
struct Case {
    const char* name;
    std::string input;
    std::vector<TextRun> expected;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Nine runs of letters, each letter carrying three stacked combining marks.
std::string StackedMarksName() {
    std::string out;
    for (int run = 0; run < 9; ++run) {
        if (run) out += ' ';
        for (int l = 0; l < 4; ++l) {
            // Letters go from 'a' to 'l', as run + l is at most 11. Nine runs of four letters and
            // eight spaces make 44 visible characters.
            out += (char)('a' + (run + l) % 26);
            out += "\xCC\x81\xCC\x88\xCD\x9C";  // U+0301 U+0308 U+035C
        }
    }
    return out;
}

// 128 code points above U+FFFF: 256 UTF-16 units.
std::string Utf16Units256() {
    // The same text is 512 bytes, so a length in bytes, code points or UTF-16 units gives three
    // different numbers.
    return Repeat("\xF0\x9F\x98\x80", 128);
}

std::vector<Case> Cases() {
    const std::string marks = StackedMarksName();
    const std::string wide = Utf16Units256();
    // Markup that cannot be paired or read stays in the text as written. In the crossed case the
    // closing b pairs with its opener, the i between them turns into bold text, and the closing i
    // left over becomes a second, plain run. Short hex doubles its digits, so f00 is ff0000, and
    // an alpha byte of 80 is 128 / 255. A broken sequence gives one U+FFFD for each bad byte, so
    // E2 82 gives two.
    return {
        {"plain text is one run", "Sarge", {Run("Sarge")}},
        {"empty text has no runs", "", {}},
        {"named colour", "<color=red>Ace</color>", {Run("Ace", kRed)}},
        {"capitalised colour name", "<color=Red>Ace</color>", {Run("Ace", kRed)}},
        {"upper-case tag name", "<COLOR=LightBlue>Ace</COLOR>", {Run("Ace", kLightBlue)}},
        {"quoted colour name", "<color=\"orange\">Ace</color>", {Run("Ace", kOrange)}},
        {"#RRGGBB", "<color=#00ff00>g</color>", {Run("g", {0, 1, 0, 1})}},
        {"#RRGGBBAA", "<color=#FF000080>r</color>", {Run("r", {1, 0, 0, 128 / 255.f})}},
        {"#RGB", "<color=#f00>r</color>", {Run("r", kRed)}},
        {"several runs",
         "a<color=red>b</color>c<color=#0000ff>d</color>",
         {Run("a"), Run("b", kRed), Run("c"), Run("d", {0, 0, 1, 1})}},
        {"nested colours",
         "<color=red>x<color=blue>y</color>z</color>",
         {Run("x", kRed), Run("y", {0, 0, 1, 1}), Run("z", kRed)}},
        {"bold italic size",
         "<b>B<i>BI</i></b><size=20>S</size>",
         {Run("B", W, true), Run("BI", W, true, true), Run("S", W, false, false, 20)}},
        {"unknown tag is text", "<blink>x</blink>", {Run("<blink>x</blink>")}},
        {"unknown colour is text", "<color=plaid>x</color>", {Run("<color=plaid>x</color>")}},
        {"bad hex is text", "<color=#12345>x</color>", {Run("<color=#12345>x</color>")}},
        {"tag without '>' is text", "<color=red x", {Run("<color=red x")}},
        {"unclosed tag is text", "<color=red>x", {Run("<color=red>x")}},
        {"stray close tag is text", "x</color>y", {Run("x</color>y")}},
        {"unclosed tag inside a closed one is text",
         "<b><color=red>x</b>",
         {Run("<color=red>x", W, true)}},
        {"crossed tags keep the pair that closes",
         "<b><i>x</b></i>",
         {Run("<i>x", W, true), Run("</i>")}},
        {"zero size is text", "<size=0>x</size>", {Run("<size=0>x</size>")}},
        {"lone angle brackets", "a < b > c <>", {Run("a < b > c <>")}},
        {"leading spaces and tabs are kept",
         "  \t<color=red> \tx</color>",
         {Run("  \t"), Run(" \tx", kRed)}},
        {"stacked combining marks in nine coloured runs",
         "<color=red>" + marks + "</color>",
         {Run(marks, kRed)}},
        {"256 UTF-16 units", "<color=lime>" + wide + "</color>", {Run(wide, {0, 1, 0, 1})}},
        {"invalid UTF-8 reads as U+FFFD",
         "a\xFF<color=red>\xC3</color>\xE2\x82",
         {Run("a\xEF\xBF\xBD"), Run("\xEF\xBF\xBD", kRed), Run("\xEF\xBF\xBD\xEF\xBF\xBD")}},
        {"devanagari and CJK pass through",
         "<color=yellow>\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
         "\xE6\x9D\xB1\xE4\xBA\xAC</color>",
         {Run("\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
              "\xE6\x9D\xB1\xE4\xBA\xAC",
              {1, 1, 0, 1})}},
    };
}

// The tolerance is far below one step of a colour byte, 1 / 255 or about 0.004, so a channel off
// by one still fails.
void ExpectNear(const Color& a, const Color& b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-4f) << what;
}
}  // namespace

TEST(RichText, ParsesTheTableOfCases) {
    for (const Case& c : Cases()) {
        std::vector<TextRun> runs = ParseRichText(c.input, W);
        // A wrong count ends the test here, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.expected[i].text) << c.name << " run " << i;
            ExpectNear(runs[i].color, c.expected[i].color, c.name);
            EXPECT_EQ(runs[i].bold, c.expected[i].bold) << c.name;
            EXPECT_EQ(runs[i].italic, c.expected[i].italic) << c.name;
            EXPECT_EQ(runs[i].size, c.expected[i].size) << c.name;
            EXPECT_TRUE(Utf8::IsValid(runs[i].text)) << c.name;
        }
    }
}

TEST(RichText, TagColourKeepsTheBaseAlpha) {
    std::vector<TextRun> runs =
        ParseRichText("a<color=red>b</color>", Color(0.5f, 0.5f, 0.5f, 0.25f));
    ASSERT_EQ(runs.size(), 2u);
    ExpectNear(runs[0].color, {0.5f, 0.5f, 0.5f, 0.25f}, "base");
    // A named colour brings no alpha of its own: red becomes 1, 0, 0 and keeps the base's 0.25.
    ExpectNear(runs[1].color, {1, 0, 0, 0.25f}, "tagged");
}

TEST(RichText, StripAndVisibleLength) {
    struct {
        std::string input, stripped;
        // Counted as a reader sees it, so combining marks add nothing: e with U+0301 is 1. An
        // unclosed colour tag is text and counts in full, 11 characters plus the x, which makes
        // 12.
        int visible;
    } cases[] = {
        {"<color=red>Ace</color> <b>7</b>", "Ace 7", 5},
        {"<color=red>x", "<color=red>x", 12},
        {StackedMarksName(), StackedMarksName(), 9 * 4 + 8},
        {Utf16Units256(), Utf16Units256(), 128},
        {"e\xCC\x81", "e\xCC\x81", 1},
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
    };
    for (auto& c : cases) {
        EXPECT_EQ(StripRichText(c.input), c.stripped) << c.input;
        EXPECT_EQ(VisibleLength(c.input), c.visible) << c.input;
    }
    EXPECT_EQ(Utf8::Utf16Length(Utf16Units256()), 256);
}

TEST(RichText, PathologicalInputStaysLinear) {
    // 200k opening tags that never close, and as many bare '<': both must finish quickly
    // and come back as the literal text.
    std::string opens = Repeat("<b>", 200000), brackets(200000, '<');
    // Searching to the end for each opener would visit about 2 * 10^10 tags here. No time is
    // measured, so such a slowdown shows only as a test that drags on.
    EXPECT_EQ(StripRichText(opens), opens);
    EXPECT_EQ(StripRichText(brackets), brackets);
    // Nesting this deep would strain a parser that calls itself for each level. The stretches
    // between tags are empty and give no runs, so only the x is left.
    std::string deep = Repeat("<color=red>", 50000) + "x" + Repeat("</color>", 50000);
    std::vector<TextRun> runs = ParseRichText(deep, W);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "x");
}

TEST(Utf8, DecodesAndRejects) {
    struct {
        std::string bytes;
        // Decoding resumes one byte after a bad one, so a rejected sequence gives as many U+FFFD
        // as it has bytes, and the x after E2 82 survives. C3 A9 joins 3 * 64 and 41 to 233, which
        // is E9.
        std::vector<uint32_t> cps;
    } cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // above U+10FFFF
        {"\xE2\x82x", {0xFFFD, 0xFFFD, 'x'}},                    // truncated, then ASCII
        {"\xEF\xBF\xBD", {0xFFFD}},                              // a real U+FFFD
    };
    for (auto& c : cases) {
        std::vector<uint32_t> got;
        // Next moves pos past what it read. It has to do so on bad bytes too, or this loop would
        // not end.
        for (size_t pos = 0; pos < c.bytes.size();) got.push_back(Utf8::Next(c.bytes, pos));
        EXPECT_EQ(got, c.cps);
    }
    // A real U+FFFD decodes to the same value as an error, so validity has to be asked of the
    // bytes.
    EXPECT_TRUE(Utf8::IsValid("\xEF\xBF\xBD"));
    EXPECT_FALSE(Utf8::IsValid("\xC3"));
}
