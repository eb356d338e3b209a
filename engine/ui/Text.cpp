/*
 * Splits a string into coloured runs and estimates its size from them. Queries go through
 * CachedRuns, which keeps one parse and the input values it was made from. The size estimates work
 * on the joined run text, so markup adds neither width nor lines.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

const std::vector<TextRun>& Text::CachedRuns() const {
    // text and richText are plain fields with no setter to mark the cache stale, so each call
    // compares values.
    if (cache_.valid && cache_.text == text && cache_.color == color && cache_.richText == richText)
        return cache_.runs;
    cache_.text = text;
    cache_.color = color;
    cache_.richText = richText;
    cache_.valid = true;
    cache_.runs.clear();
    if (richText) {
        cache_.runs = ParseRichText(text, color);
    } else if (!text.empty()) {
        cache_.runs.push_back(TextRun{Utf8::Sanitize(text), color});
    }
    return cache_.runs;
}

std::vector<TextRun> Text::runs() const {
    return CachedRuns();
}

std::string Text::plainText() const {
    std::string out;
    for (const TextRun& r : CachedRuns()) out += r.text;
    return out;
}

float Text::preferredWidth() const {
    std::string plain = plainText();
    int widest = 0, line = 0;
    for (size_t pos = 0; pos < plain.size();) {
        uint32_t cp = Utf8::Next(plain, pos);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (!Utf8::IsCombining(cp)) {
            ++line;
        }
    }
    widest = std::max(widest, line);
    // Lines of 10 and 4 characters at fontSize 14 give 10 * 14 * 0.5 = 70.
    return widest * fontSize * 0.5f;
}

float Text::preferredHeight() const {
    std::string plain = plainText();
    if (plain.empty()) return 0;
    int lines = 1 + (int)std::count(plain.begin(), plain.end(), '\n');
    return lines * fontSize * 1.2f * lineSpacing;
}
