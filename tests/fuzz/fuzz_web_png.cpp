// Decoding arbitrary bytes as a downloaded PNG: never a crash, either a texture whose
// size and pixel count agree and stay within the limit, or no texture and a known reason.
// The same bytes always give the same pixels (no uninitialised memory in the output).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/web/PngDecoder.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedPicture d = DecodePng(data, size);
    if (d.texture) {
        const Texture& t = *d.texture;
        Check(d.error.empty());
        Check(HasPngSignature(data, size));
        Check(t.width >= 1 && t.width <= kMaxPictureSide);
        Check(t.height >= 1 && t.height <= kMaxPictureSide);
        Check(t.rgba.size() == (size_t)t.width * t.height * 4);
        DecodedPicture again = DecodePng(data, size);
        Check(again.texture && again.texture->rgba == t.rgba);
    } else {
        Check(d.error == "not a PNG picture" || d.error == "picture too large" ||
              d.error == "picture cut short" || StartsWith(d.error, "damaged picture: "));
    }
    return 0;
}
