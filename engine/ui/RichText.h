#pragma once
// Rich-text markup of UI texts: <color=name>, <color=#RGB>, <color=#RGBA>,
// <color=#RRGGBB>, <color=#RRGGBBAA>, <b>, <i> and <size=n>, nested, closed by
// </color>, </b>, </i>, </size>. Tag and colour names are case-insensitive.
//
// Anything that is not a well-formed, closed tag is text: an unknown tag, an unknown
// colour, a tag without '>', an open tag that is never closed and a close tag without
// its open tag are all shown literally. A close tag closes the nearest open tag of its
// kind; open tags of other kinds left inside it that were not closed are shown as text.
// Parsing is linear in the input; invalid UTF-8 reads as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// A piece of text drawn in one style.
struct TextRun {
    std::string text;  // valid UTF-8
    Color color;
    bool bold = false, italic = false;
    int size = 0;  // font size in canvas pixels; 0: the Text's own size
    bool operator==(const TextRun&) const = default;
};

// Runs of utf8 in reading order; adjacent runs differ in style and none is empty.
// A tag's colour replaces the base colour's rgb and multiplies its alpha, so a text
// faded through its colour fades its coloured parts too.
std::vector<TextRun> ParseRichText(std::string_view utf8, Color base);
// The text a reader sees: markup removed, invalid UTF-8 replaced.
std::string StripRichText(std::string_view utf8);
// User-perceived characters of the stripped text: code points, not counting combining
// marks, variation selectors and joiners (Utf8::IsCombining).
int VisibleLength(std::string_view utf8);
// A named colour of the markup ("red", "LightBlue"); false when the name is unknown.
bool RichTextColorByName(std::string_view name, Color& out);

namespace RichText {
inline std::vector<TextRun> Parse(std::string_view utf8, Color base) {
    return ParseRichText(utf8, base);
}
inline std::string Strip(std::string_view utf8) {
    return StripRichText(utf8);
}
}  // namespace RichText
