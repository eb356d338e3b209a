/*
 * Writes a control's record as compact JSON and reads it back through a small recursive parser.
 * The parser walks the text once with a single cursor, i_, which its methods share; a malformed
 * piece returns false, and that passes up to Read(). Values gather in optionals, and the caller's
 * record is filled only after everything has been checked.
 */
#include "game/controls/ControlRecord.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace {
void AppendFloat(std::string& out, float v) {
    // to_chars ignores the locale, so the decimal point is a dot wherever this runs, as JSON
    // requires. 32 characters are ample for a shortest float.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
}

// A strict JSON reader for the record: it keeps the numbers it needs and skips the rest.
// Keys with escapes never equal the record's plain member names, so they count as extra.
class RecordReader {
  public:
    // Holds a view, so text must outlive the reader; i_ is not rewound, so a reader serves one
    // Read().
    explicit RecordReader(std::string_view text) : s_(text) {}

    bool Read(ControlRecordData& out) {
        std::optional<float> x, y, z, scale, alpha;
        // A repeated member overwrites the earlier value, so the last one counts.
        bool ok = Object([&](std::string_view key) {
            if (key == "pos") {
                return Object([&](std::string_view k) {
                    if (k == "x") return Number(x);
                    if (k == "y") return Number(y);
                    if (k == "z") return Number(z);
                    return SkipValue(1);
                });
            }
            if (key == "scale") return Number(scale);
            if (key == "alpha") return Number(alpha);
            return SkipValue(0);
        });
        SkipSpace();
        // Text after the object is refused, as is a missing member. A scale of 0 fails too, so a
        // newly created record can be written but not read back.
        if (!ok || i_ != s_.size() || !x || !y || !z || !scale || !alpha || !(*scale > 0))
            return false;
        out.pos[0] = *x;
        out.pos[1] = *y;
        out.pos[2] = *z;
        out.scale = *scale;
        out.alpha = *alpha;
        return true;
    }

  private:
    static constexpr int kMaxDepth = 64;

    void SkipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }
    bool Eat(char c) {
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // An object; member(key) reads each value. A key with escapes is passed as "\\".
    template <class Member>
    bool Object(Member member) {
        if (!Eat('{')) return false;
        if (Eat('}')) return true;
        // After a comma another key must follow, so a trailing comma as in {"a":1,} fails at
        // String().
        do {
            SkipSpace();
            std::string_view key;
            if (!String(&key) || !Eat(':') || !member(key)) return false;
        } while (Eat(','));
        return Eat('}');
    }
    bool String(std::string_view* key) {
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        size_t start = ++i_;
        bool escaped = false;
        while (i_ < s_.size()) {
            unsigned char c = (unsigned char)s_[i_];
            if (c == '"') {
                // The key is a view into the text; an escaped key is reported as a lone backslash
                // because that matches no member name.
                if (key) *key = escaped ? std::string_view("\\") : s_.substr(start, i_ - start);
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                escaped = true;
                if (++i_ >= s_.size()) return false;
                char e = s_[i_];
                if (e == 'u') {
                    for (int k = 0; k < 4; ++k)
                        if (++i_ >= s_.size() || !std::isxdigit((unsigned char)s_[i_]))
                            return false;
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return false;
                }
            }
            // Also steps past the last character of an escape, so an escaped quote does not end
            // the string.
            ++i_;
        }
        return false;
    }
    // The JSON number grammar, checked before conversion (from_chars also takes "nan", "inf"
    // and hexadecimal forms, which JSON does not).
    bool NumberText(std::string_view& text) {
        SkipSpace();
        size_t start = i_;
        auto digits = [&] {
            size_t from = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            return i_ > from;
        };
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        // A leading 0 stands alone: for 01 the reader stops before the 1, and the caller then
        // fails to find a comma or closing mark.
        if (i_ < s_.size() && s_[i_] == '0')
            ++i_;
        else if (!digits())
            return false;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            if (!digits()) return false;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!digits()) return false;
        }
        text = s_.substr(start, i_ - start);
        return true;
    }
    bool Number(std::optional<float>& out) {
        std::string_view text;
        if (!NumberText(text)) return false;
        float v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc::result_out_of_range) {
            // Too large is not a number the record can hold; too small is a zero.
            double d = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), d);
            // 1e-50 is out of range for a float but fits a double, and becomes 0; 1e50 is above 1
            // as a double and is refused.
            if (r.ec == std::errc::result_out_of_range || std::fabs(d) > 1) return false;
            v = (float)d;
        } else if (ec != std::errc() || end != text.data() + text.size()) {
            return false;
        }
        if (!std::isfinite(v)) return false;
        out = v;
        return true;
    }
    bool Literal(std::string_view word) {
        // Compares just the word's length; anything stuck to it, as in truex, fails in the caller.
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    bool SkipValue(int depth) {
        // Bounds the recursion: skipped values may nest 64 levels deep before the text is refused.
        if (depth >= kMaxDepth) return false;
        SkipSpace();
        if (i_ >= s_.size()) return false;
        switch (s_[i_]) {
            case '{':
                return Object([&](std::string_view) { return SkipValue(depth + 1); });
            case '[':
                ++i_;
                if (Eat(']')) return true;
                do {
                    if (!SkipValue(depth + 1)) return false;
                } while (Eat(','));
                return Eat(']');
            case '"':
                return String(nullptr);
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            default: {
                std::string_view text;
                return NumberText(text);
            }
        }
    }

    std::string_view s_;
    size_t i_ = 0;
};
}  // namespace

std::string WriteControlRecord(const ControlRecordData& r) {
    std::string out;
    // The fixed text takes 42 characters, leaving at least 54 for the five floats before the
    // string has to grow.
    out.reserve(96);
    out += "{\"pos\":{\"x\":";
    AppendFloat(out, r.pos[0]);
    out += ",\"y\":";
    AppendFloat(out, r.pos[1]);
    out += ",\"z\":";
    AppendFloat(out, r.pos[2]);
    out += "},\"scale\":";
    AppendFloat(out, r.scale);
    out += ",\"alpha\":";
    AppendFloat(out, r.alpha);
    out += '}';
    return out;
}

bool ReadControlRecord(std::string_view text, ControlRecordData& out) {
    return RecordReader(text).Read(out);
}
