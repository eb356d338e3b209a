// Rich-text parsing of arbitrary bytes (bot names, player names, typed text): never a
// crash, valid UTF-8 out, runs that are non-empty and differ from their neighbours, and
// stripping that agrees with the runs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in((const char*)data, size);
    std::vector<TextRun> runs = ParseRichText(in, Color(0.2f, 0.4f, 0.6f, 0.5f));
    std::string joined;
    for (size_t i = 0; i < runs.size(); ++i) {
        const TextRun& r = runs[i];
        Check(!r.text.empty());
        Check(Utf8::IsValid(r.text));
        Check(r.color.a >= 0.f && r.color.a <= 0.5f);
        if (i > 0) {
            const TextRun& p = runs[i - 1];
            Check(!(p.color == r.color && p.bold == r.bold && p.italic == r.italic &&
                    p.size == r.size));
        }
        joined += r.text;
    }
    Check(StripRichText(in) == joined);
    int visible = VisibleLength(in);
    Check(visible >= 0 && visible <= Utf8::CodePointCount(joined));
    // Markup only ever removes text: without '<' the text comes back whole.
    if (in.find('<') == std::string_view::npos) Check(joined == Utf8::Sanitize(in));
    return 0;
}
