// The bot name pool: its size and mix of scripts, markup, lengths and edge forms.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "content/match/BotNames.h"

namespace {
// Turns UTF-8 into code points. The text must be well formed, because the length of each character
// is taken from its first byte and the bytes after it are not checked.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The top bits of the first byte give the length: below 0x80 is one byte, 110 is two, 1110
        // is three, and the rest are taken as four.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        // Each further byte adds six bits. For C3 A9 the first byte leaves 3, and 3 shifted by six
        // plus 0x29 gives 0xE9.
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}
// Code points above 0xFFFF need a surrogate pair in UTF-16 and count twice.
size_t Utf16Units(const std::string& s) {
    size_t n = 0;
    for (char32_t c : Decode(s)) n += c > 0xFFFF ? 2 : 1;
    return n;
}
// Removes only colour tags, so "<color=red>Bo</color>" becomes "Bo" and any other markup stays in
// the text.
std::string Visible(const std::string& s) {
    return std::regex_replace(s, std::regex("</?color[^>]*>"), "");
}
// The values index the count arrays of six, and Other must stay last because MainScript stops its
// search there.
enum Script { Latin, Devanagari, Cjk, Cyrillic, Fullwidth, Other };
// Japanese kana count as Cjk. Latin also takes in phonetic, mathematical and circled letters, so a
// name in styled letters is still Latin. Digits, spaces and combining marks fall to Other.
Script Of(char32_t c) {
    if (c >= 0x0900 && c <= 0x097F) return Devanagari;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x30FF)) return Cjk;
    if (c >= 0x0400 && c <= 0x04FF) return Cyrillic;
    if (c >= 0xFF21 && c <= 0xFF5A) return Fullwidth;
    bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F) ||
                 (c >= 0x1D00 && c <= 0x1DBF) || (c >= 0x1E00 && c <= 0x1EFF) ||
                 (c >= 0x2C60 && c <= 0x2C7F) || (c >= 0x2100 && c <= 0x214F) ||
                 (c >= 0x1D400 && c <= 0x1D7FF) || (c >= 0x24B6 && c <= 0x24E9);
    return latin ? Latin : Other;
}
// The script most of the name's letters are written in.
Script MainScript(const std::string& visible) {
    int count[6] = {};
    for (char32_t c : Decode(visible)) count[Of(c)]++;
    int best = Latin;
    // Other can never win, and a tie goes to the earlier script: two Latin and two Cyrillic
    // letters give Latin, as does a name without any letters.
    for (int s = 0; s < Other; ++s)
        if (count[s] > count[best]) best = s;
    return (Script)best;
}
}  // namespace

TEST(BotNamesTest, PoolHasTheAgreedMix) {
    const auto& names = BotDisplayNames();
    ASSERT_EQ(names.size(), 91u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 91u);

    int scripts[6] = {}, plainAscii = 0, marked = 0, multiRun = 0, leadingBlank = 0;
    int nineRunsWithStackedMarks = 0;
    size_t minLen = 1000, maxLen = 0, maxUnits = 0;
    for (const std::string& n : names) {
        std::string vis = Visible(n);
        Script s = MainScript(vis);
        scripts[s]++;
        bool ascii = true;
        // This looks at the whole name with its tags, while the script is judged on the visible
        // text.
        for (unsigned char c : n) ascii = ascii && c < 0x80;
        if (s == Latin && ascii) ++plainAscii;
        int runs = 0;
        for (size_t p = n.find("<color="); p != std::string::npos; p = n.find("<color=", p + 1))
            ++runs;
        if (runs > 0) ++marked;
        if (runs > 1) ++multiRun;
        if (!vis.empty() && (vis[0] == ' ' || vis[0] == '\t')) ++leadingBlank;
        std::u32string cps = Decode(vis);
        int stacked = 0;
        // Counts neighbouring pairs of combining marks, so three marks in a row give two.
        for (size_t i = 1; i < cps.size(); ++i)
            if (cps[i] >= 0x300 && cps[i] <= 0x36F && cps[i - 1] >= 0x300 && cps[i - 1] <= 0x36F)
                ++stacked;
        if (runs == 9 && stacked > 0) ++nineRunsWithStackedMarks;
        minLen = std::min(minLen, cps.size());
        maxLen = std::max(maxLen, cps.size());
        // Measured with the tags included, unlike the two lengths above, which count visible code
        // points.
        maxUnits = std::max(maxUnits, Utf16Units(n));
    }
    // The five script counts add up to 91, so no name is left for Other.
    EXPECT_EQ(scripts[Latin], 52);
    EXPECT_EQ(plainAscii, 27);
    EXPECT_EQ(scripts[Devanagari], 24);
    EXPECT_EQ(scripts[Cjk], 11);
    EXPECT_EQ(scripts[Cyrillic], 3);
    EXPECT_EQ(scripts[Fullwidth], 1);
    EXPECT_EQ(marked, 17);
    EXPECT_EQ(multiRun, 4);
    EXPECT_EQ(nineRunsWithStackedMarks, 1);
    EXPECT_EQ(leadingBlank, 3);
    EXPECT_EQ(minLen, 1u);
    EXPECT_EQ(maxLen, 72u);
    EXPECT_EQ(maxUnits, 256u);
}

TEST(BotNamesTest, MarkupUsesTheAgreedColourForms) {
    std::regex tag("<color=([^>]*)>");
    std::set<std::string> allowed = {"orange",  "lime", "yellow",  "cyan",  "red",    "blue",
                                     "fuchsia", "pink", "magenta", "green", "#F72FAB"};
    for (const std::string& n : BotDisplayNames()) {
        for (auto it = std::sregex_iterator(n.begin(), n.end(), tag); it != std::sregex_iterator();
             ++it) {
            std::string c = (*it)[1];
            std::string lower = c;
            for (char& ch : lower) ch = (char)std::tolower((unsigned char)ch);
            // The lower-case form lets "Orange" pass as "orange". The raw form is needed for
            // "#F72FAB", which is listed in capitals and would not match once lowered.
            EXPECT_TRUE(allowed.count(c) || allowed.count(lower)) << n;
        }
        // Every opened colour is closed.
        size_t opens = 0, closes = 0;
        for (size_t p = n.find("<color="); p != std::string::npos; p = n.find("<color=", p + 1))
            ++opens;
        for (size_t p = n.find("</color>"); p != std::string::npos; p = n.find("</color>", p + 1))
            ++closes;
        EXPECT_EQ(opens, closes) << n;
    }
}
