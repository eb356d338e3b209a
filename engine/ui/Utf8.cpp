/*
 * Decodes, encodes and classifies text one code point at a time. Next is the only decoder:
 * validation, sanitizing and both length counts loop over it, so they agree on how malformed bytes
 * are split. Those loops end because Next moves pos forward on each path.
 */
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <iterator>

namespace Utf8 {

// The caller must make sure that pos < s.size(), since the lead byte is read without a check.
uint32_t Next(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return (uint8_t)s[i]; };
    uint8_t b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len;
    uint32_t cp, minimum;
    // The lead byte's high bits give the length and its low bits start the value. minimum is the
    // smallest code point that needs that length.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;  // a stray continuation byte or 0xF8..0xFF
        return kReplacement;
    }
    // A truncated or interrupted sequence consumes only its lead byte, so the byte that
    // interrupted it is decoded on its own.
    for (int i = 1; i < len; ++i) {
        if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // The minimum test catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += len;
    return cp;
}

void Append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back((char)cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
        out.push_back((char)(0xC0 | (cp >> 6)));
        out.push_back((char)(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back((char)(0xE0 | (cp >> 12)));
        out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back((char)(0x80 | (cp & 0x3F)));
    } else {
        out.push_back((char)(0xF0 | (cp >> 18)));
        out.push_back((char)(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back((char)(0x80 | (cp & 0x3F)));
    }
}

bool IsValid(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        size_t start = pos;
        // Malformed input always reads as U+FFFD from one byte; a real U+FFFD has three.
        if (Next(s, pos) == kReplacement && pos - start == 1) return false;
    }
    return true;
}

std::string Sanitize(std::string_view s) {
    if (IsValid(s)) return std::string(s);
    std::string out;
    // A bad byte grows from one to three, so the spare 8 bytes cover four of them before the
    // string must grow.
    out.reserve(s.size() + 8);
    for (size_t pos = 0; pos < s.size();) Append(out, Next(s, pos));
    return out;
}

int CodePointCount(std::string_view s) {
    int n = 0;
    // A lone C3 followed by 'a' counts as 2: one replacement and the letter.
    for (size_t pos = 0; pos < s.size(); ++n) Next(s, pos);
    return n;
}

int Utf16Length(std::string_view s) {
    int n = 0;
    for (size_t pos = 0; pos < s.size();) n += Next(s, pos) > 0xFFFF ? 2 : 1;
    return n;
}

namespace {
// Both ends are inclusive, so a single code point has lo equal to hi.
struct Range {
    uint32_t lo, hi;
};
// Sorted, non-overlapping. Latin, Greek, Cyrillic, Hebrew, Arabic, the Indic scripts
// (Devanagari through Malayalam), Thai, the combining-mark blocks, joiners, variation
// selectors and emoji modifiers.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0900, 0x0903},
    {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0981, 0x0983},
    {0x09BC, 0x09BC}, {0x09BE, 0x09CD}, {0x09D7, 0x09D7},   {0x09E2, 0x09E3},   {0x0A01, 0x0A03},
    {0x0A3C, 0x0A51}, {0x0A70, 0x0A71}, {0x0A75, 0x0A75},   {0x0A81, 0x0A83},   {0x0ABC, 0x0ABC},
    {0x0ABE, 0x0ACD}, {0x0AE2, 0x0AE3}, {0x0B01, 0x0B03},   {0x0B3C, 0x0B3C},   {0x0B3E, 0x0B57},
    {0x0B62, 0x0B63}, {0x0B82, 0x0B82}, {0x0BBE, 0x0BCD},   {0x0BD7, 0x0BD7},   {0x0C00, 0x0C04},
    {0x0C3E, 0x0C56}, {0x0C62, 0x0C63}, {0x0C81, 0x0C83},   {0x0CBC, 0x0CBC},   {0x0CBE, 0x0CD6},
    {0x0CE2, 0x0CE3}, {0x0D00, 0x0D03}, {0x0D3B, 0x0D3C},   {0x0D3E, 0x0D4D},   {0x0D57, 0x0D57},
    {0x0D62, 0x0D63}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0100, 0xE01EF},
};
}  // namespace

bool IsCombining(uint32_t cp) {
    // Skips the search for ASCII and other text below the first range.
    if (cp < 0x0300) return false;
    // Finds the first range starting after cp, so only the one before it can hold cp; this needs
    // the table sorted and without overlaps. For 0x0484 that is 0x0483..0x0489, a match; for
    // 0x0370 it is 0x0300..0x036F, which ends too early.
    auto it = std::upper_bound(std::begin(kCombining), std::end(kCombining), cp,
                               [](uint32_t v, const Range& r) { return v < r.lo; });
    return it != std::begin(kCombining) && cp <= std::prev(it)->hi;
}

}  // namespace Utf8
