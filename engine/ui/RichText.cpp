/*
 * Turns marked-up text into styled runs in three passes. A tokenizer cuts the source into byte
 * ranges of text and well-formed tags, a matcher marks the tags that pair up as effective, and a
 * last walk tracks the current style while it gathers text. Tags left ineffective rejoin the text
 * through their byte ranges, so they show as typed. Stripping and length counting go through the
 * same parse and so agree with the runs.
 */
#include "engine/ui/RichText.h"

#include <cctype>

#include "engine/ui/Utf8.h"

namespace {

// Count must stay last: it sizes the per-kind counters in MatchTags.
enum class Tag { Color, Bold, Italic, Size, Count };

// Longest tag looked at: "<color=\"lightblue\">" is 19 bytes; the cap keeps a text full
// of '<' linear.
constexpr size_t kMaxTagLength = 40;

struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    Tag tag = Tag::Color;
    size_t begin = 0, end = 0;  // source bytes
    Color color;
    int size = 0;
    bool effective = false;  // a matched tag; unmatched ones are drawn as text
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the digits without '#'. Writes out only on success, so a refused value leaves the caller's
// colour alone.
bool ParseHexColor(std::string_view hex, Color& out) {
    size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int d[8];
    for (size_t i = 0; i < n; ++i)
        if ((d[i] = HexDigit(hex[i])) < 0) return false;
    float c[4] = {1, 1, 1, 1};
    bool shortForm = n <= 4;
    size_t channels = shortForm ? n : n / 2;
    for (size_t k = 0; k < channels; ++k) {
        // Times 17 doubles a short digit: "f80" gives 255, 136, 0, the same as "ff8800". Channels
        // not given keep 1, so alpha defaults to opaque.
        int v = shortForm ? d[k] * 17 : d[2 * k] * 16 + d[2 * k + 1];
        c[k] = (float)v / 255.f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool ParseColorValue(std::string_view v, Color& out) {
    // Only a matching pair of quotes is dropped. The size test keeps a lone quote from passing as
    // both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') return ParseHexColor(v.substr(1), out);
    return RichTextColorByName(v, out);
}

bool ParseSizeValue(std::string_view v, int& out) {
    // Four characters cap n at 9999, so the sum below can't overflow. Leading zeros count towards
    // the cap: "0012" gives 12 and "00012" is refused.
    if (v.empty() || v.size() > 4) return false;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n <= 0) return false;
    out = n;
    return true;
}

// Reads the tag whose '<' is at s[pos]; fills tok and returns true when it is one.
bool ReadTag(std::string_view s, size_t pos, Token& tok) {
    // The closing '>' must lie within the cap, so a tag is at most 40 bytes including both
    // brackets.
    size_t limit = std::min(s.size(), pos + kMaxTagLength);
    size_t close = std::string_view::npos;
    for (size_t i = pos + 1; i < limit; ++i) {
        if (s[i] == '>') {
            close = i;
            break;
        }
        // A second '<' ends this attempt: in "<<b>" the first bracket becomes text and Tokenize
        // tries again at the second.
        if (s[i] == '<') return false;
    }
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(pos + 1, close - pos - 1);
    tok.begin = pos;
    tok.end = close + 1;
    if (!body.empty() && body[0] == '/') {
        std::string_view name = body.substr(1);
        tok.kind = Token::Close;
        if (EqualsNoCase(name, "color"))
            tok.tag = Tag::Color;
        else if (EqualsNoCase(name, "b"))
            tok.tag = Tag::Bold;
        else if (EqualsNoCase(name, "i"))
            tok.tag = Tag::Italic;
        else if (EqualsNoCase(name, "size"))
            tok.tag = Tag::Size;
        else
            return false;
        return true;
    }
    tok.kind = Token::Open;
    if (EqualsNoCase(body, "b")) {
        tok.tag = Tag::Bold;
        return true;
    }
    if (EqualsNoCase(body, "i")) {
        tok.tag = Tag::Italic;
        return true;
    }
    size_t eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = body.substr(0, eq), value = body.substr(eq + 1);
    if (EqualsNoCase(name, "color")) {
        tok.tag = Tag::Color;
        return ParseColorValue(value, tok.color);
    }
    if (EqualsNoCase(name, "size")) {
        tok.tag = Tag::Size;
        return ParseSizeValue(value, tok.size);
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    // Emits the text gathered since the last tag. The early return keeps adjacent tags from
    // producing empty text tokens.
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token text;
        text.begin = textStart;
        text.end = end;
        tokens.push_back(text);
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        // A new token for each attempt, since ReadTag can leave one partly filled when it returns
        // false.
        Token tok;
        if (!ReadTag(s, i, tok)) continue;
        flushText(i);
        tokens.push_back(tok);
        // One less than the end, because the loop adds one. In "a<b>c" the tag covers bytes 1 to 4
        // (end exclusive), so i becomes 3 and scanning resumes at 'c'.
        i = tok.end - 1;
        textStart = tok.end;
    }
    flushText(s.size());
    return tokens;
}

// Pairs open and close tags; what stays unpaired is text.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> stack;
    // Counts the open tags of each kind now on the stack. A count above zero guarantees that the
    // popping loop below meets that kind before the stack runs empty, so both must change
    // together.
    int openCount[(int)Tag::Count] = {};
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Open) {
            stack.push_back(i);
            ++openCount[(int)t.tag];
        } else if (t.kind == Token::Close && openCount[(int)t.tag] > 0) {
            // Each open tag is pushed and popped once, so this stays linear overall.
            while (tokens[stack.back()].tag != t.tag) {
                // Tags popped here stay ineffective. In "<b><i>x</b>" the <i> is dropped and shown
                // as text, and a later </i> finds a zero count and is text too.
                --openCount[(int)tokens[stack.back()].tag];
                stack.pop_back();
            }
            tokens[stack.back()].effective = true;
            t.effective = true;
            --openCount[(int)t.tag];
            stack.pop_back();
        }
    }
}

// The style in force during the walk. Colours and sizes need stacks, because closing one restores
// the enclosing value; bold and italic only need a nesting depth.
struct Style {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
};

}  // namespace

bool RichTextColorByName(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},
        {"brown", 0xa52a2a},   {"cyan", 0x00ffff},      {"darkblue", 0x0000a0},
        {"fuchsia", 0xff00ff}, {"green", 0x008000},     {"grey", 0x808080},
        {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},
        {"olive", 0x808000},   {"orange", 0xffa500},    {"purple", 0x800080},
        {"red", 0xff0000},     {"silver", 0xc0c0c0},    {"teal", 0x008080},
        {"white", 0xffffff},   {"yellow", 0xffff00},    {"pink", 0xffc0cb},
    };
    for (const Named& n : kNames) {
        if (!EqualsNoCase(name, n.name)) continue;
        // Unpacks the bytes from high to low: 0xffa500 becomes 255, 165, 0, each divided by 255.
        out = Color(((n.rgb >> 16) & 0xff) / 255.f, ((n.rgb >> 8) & 0xff) / 255.f,
                    (n.rgb & 0xff) / 255.f, 1.f);
        return true;
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view s, Color base) {
    std::vector<Token> tokens = Tokenize(s);
    MatchTags(tokens);

    std::vector<TextRun> runs;
    Style style;
    std::string pending;
    // Builds a textless run from the innermost colour and size. Alpha is multiplied, so a tag
    // alpha of 0.5 over a base alpha of 0.5 gives 0.25.
    auto current = [&]() {
        TextRun r;
        r.color = base;
        if (!style.colors.empty()) {
            const Color& c = style.colors.back();
            r.color = Color(c.r, c.g, c.b, c.a * base.a);
        }
        r.bold = style.bold > 0;
        r.italic = style.italic > 0;
        r.size = style.sizes.empty() ? 0 : style.sizes.back();
        return r;
    };
    auto flush = [&]() {
        // A pair with nothing inside, such as "<b></b>", therefore makes no run.
        if (pending.empty()) return;
        TextRun r = current();
        std::string text = Utf8::Sanitize(pending);
        pending.clear();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Equal neighbours are merged, so "<b>a</b><b>b</b>" yields the single run "ab".
            if (last.color == r.color && last.bold == r.bold && last.italic == r.italic &&
                last.size == r.size) {
                last.text += text;
                return;
            }
        }
        r.text = std::move(text);
        runs.push_back(std::move(r));
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Text || !t.effective) {
            pending.append(s.substr(t.begin, t.end - t.begin));
            continue;
        }
        // The pending text belongs to the style before this tag, so it must be flushed before the
        // stacks and counters change.
        flush();
        bool open = t.kind == Token::Open;
        // The pops need no empty check: MatchTags marks a close tag only together with an earlier
        // open tag of its kind, and effective pairs nest, so the top entry is the partner's.
        switch (t.tag) {
            case Tag::Color:
                if (open)
                    style.colors.push_back(t.color);
                else
                    style.colors.pop_back();
                break;
            case Tag::Size:
                if (open)
                    style.sizes.push_back(t.size);
                else
                    style.sizes.pop_back();
                break;
            case Tag::Bold:
                style.bold += open ? 1 : -1;
                break;
            case Tag::Italic:
                style.italic += open ? 1 : -1;
                break;
            case Tag::Count:
                break;
        }
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view utf8) {
    std::string out;
    // The base colour doesn't matter here, as only the text of the runs is kept.
    for (const TextRun& r : ParseRichText(utf8, Color::white())) out += r.text;
    return out;
}

int VisibleLength(std::string_view utf8) {
    std::string plain = StripRichText(utf8);
    int n = 0;
    // Next moves pos forward, which is why the loop has no step of its own. Unpaired tags are
    // visible and count: "<b>hi" has length 5.
    for (size_t pos = 0; pos < plain.size();)
        if (!Utf8::IsCombining(Utf8::Next(plain, pos))) ++n;
    return n;
}
