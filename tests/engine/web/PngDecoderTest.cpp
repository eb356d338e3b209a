// Decoding PNG pictures: every colour type to 8-bit RGBA the right way up, and the
// pictures refused, each with its reason.
#include <gtest/gtest.h>

#include "engine/web/PngDecoder.h"
#include "tests/engine/web/TestPng.h"

using testpng::Bytes;

namespace {
// RGBA of pixel (x, y counted from the top) of a decoded texture.
Bytes PixelFromTop(const Texture& t, int x, int y) {
    // Textures hold their bottom row first, so a y counted from the top is flipped before
    // indexing: in a 5 x 3 texture, pixel (1, 0) starts at ((3 - 1 - 0) * 5 + 1) * 4 = 44. Nothing
    // checks the range, so x and y must lie inside the picture.
    const size_t at = ((size_t)(t.height - 1 - y) * t.width + x) * 4;
    return Bytes(t.rgba.begin() + at, t.rgba.begin() + at + 4);
}

DecodedPicture Decode(const Bytes& png) {
    return DecodePng(png.data(), png.size());
}
}  // namespace

TEST(PngDecoderTest, RgbaPixelsComeOutWithRowZeroAtTheBottom) {
    // No two of these 15 pixels are equal, as x and y sit in the first two channels, so a flipped,
    // mirrored or shifted row shows up.
    const Bytes pixels = testpng::PatternPixels(5, 3);
    DecodedPicture d = Decode(testpng::RgbaPng(5, 3, pixels));
    ASSERT_TRUE(d.texture) << d.error;
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.texture->width, 5);
    EXPECT_EQ(d.texture->height, 3);
    ASSERT_EQ(d.texture->rgba.size(), pixels.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelFromTop(*d.texture, x, y),
                      Bytes(pixels.begin() + (y * 5 + x) * 4, pixels.begin() + (y * 5 + x) * 4 + 4))
                << x << "," << y;
}

TEST(PngDecoderTest, EveryColourTypeBecomesRgba) {
    using namespace testpng;
    struct Case {
        const char* name;
        Bytes png;
        Bytes topLeft, topRight;
    };
    // Entry 0 is red and entry 1 blue. The tRNS chunk below gives an alpha for entry 0 alone; PNG
    // treats entries past its end as opaque, hence 255 for the second pixel.
    const Bytes palette = {255, 0, 0, 0, 0, 255};
    // Packed samples start at the high bit, so the 1-bit row 0b01000000 is a 0 followed by a 1,
    // and that 1 is stretched to 255.
    const Case cases[] = {
        {"rgb",
         Png(2, 1, 8, Rgb, {{10, 20, 30, 40, 50, 60}}),
         {10, 20, 30, 255},
         {40, 50, 60, 255}},
        {"gray", Png(2, 1, 8, Gray, {{7, 200}}), {7, 7, 7, 255}, {200, 200, 200, 255}},
        {"gray and alpha",
         Png(2, 1, 8, GrayAlpha, {{7, 1, 200, 2}}),
         {7, 7, 7, 1},
         {200, 200, 200, 2}},
        {"1-bit gray", Png(2, 1, 1, Gray, {{0b01000000}}), {0, 0, 0, 255}, {255, 255, 255, 255}},
        {"palette with a transparent entry",
         Png(2, 1, 8, Palette, {{0, 1}}, {{"PLTE", palette}, {"tRNS", {0}}}),
         {255, 0, 0, 0},
         {0, 0, 255, 255}},
        {"16-bit rgba keeps the high bytes",
         Png(1, 1, 16, Rgba, {{0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0}}),
         {0x12, 0x56, 0x9a, 0xde},
         {}},
    };
    for (const Case& c : cases) {
        DecodedPicture d = Decode(c.png);
        ASSERT_TRUE(d.texture) << c.name << ": " << d.error;
        EXPECT_EQ(PixelFromTop(*d.texture, 0, 0), c.topLeft) << c.name;
        // The 16-bit case is one pixel wide, so it leaves topRight empty.
        if (!c.topRight.empty()) {
            EXPECT_EQ(PixelFromTop(*d.texture, 1, 0), c.topRight) << c.name;
        }
    }
}

TEST(PngDecoderTest, PicturesRefusedWithTheirReason) {
    using namespace testpng;
    const Bytes good = RgbaPng(4, 4, PatternPixels(4, 4));
    // The cut at idatEnd - 30 below drops the chunk's 4 CRC bytes, the 4 checksum bytes of the
    // zlib stream and 22 of the 68 filtered pixel bytes.
    const size_t idatEnd = good.size() - 12;  // IEND is the last 12 bytes
    // Sixteen zero bytes are far too few for the sizes claimed, so expecting "picture too large"
    // means the header's size is judged before the pixels.
    auto headerOnly = [](uint32_t w, uint32_t h) {
        Bytes png = Signature();
        AppendChunk(png, "IHDR", Ihdr(w, h, 8, Rgba));
        AppendChunk(png, "IDAT", StoredZlib(Bytes(16, 0)));
        AppendChunk(png, "IEND", {});
        return png;
    };
    Bytes badCrc = good;
    // Offset 29 is 8 signature bytes + 4 length + 4 type + 13 header data.
    badCrc[29] ^= 0x01;  // the header chunk's CRC
    // The CRC is correct and nothing follows the header, so the zero width must be reported ahead
    // of the missing chunks.
    Bytes zeroWide = Signature();
    AppendChunk(zeroWide, "IHDR", Ihdr(0, 4, 8, Rgba));
    Bytes badDeflate = Signature();
    AppendChunk(badDeflate, "IHDR", Ihdr(4, 4, 8, Rgba));
    // The zlib header 0x78 0x01 is valid, but the low three bits of 0xff ask for a final block of
    // the reserved type 3, so inflating fails although the chunk's CRC is right.
    AppendChunk(badDeflate, "IDAT", {0x78, 0x01, 0xff, 0xff, 0xff, 0xff});
    AppendChunk(badDeflate, "IEND", {});
    struct Case {
        const char* name;
        Bytes png;
        const char* error;  // the whole text, or its start for libpng's own reasons
    };
    const Case cases[] = {
        {"nothing", {}, "not a PNG picture"},
        {"a web page", Bytes{'<', 'h', 't', 'm', 'l', '>', ' ', ' ', ' '}, "not a PNG picture"},
        {"seven of the eight signature bytes", Bytes(good.begin(), good.begin() + 7),
         "not a PNG picture"},
        {"a header claiming 30000 x 30000", headerOnly(30000, 30000), "picture too large"},
        {"one pixel too wide", headerOnly(kMaxPictureSide + 1, 1), "picture too large"},
        {"one pixel too tall", headerOnly(1, kMaxPictureSide + 1), "picture too large"},
        {"the signature alone", Signature(), "picture cut short"},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 20), "picture cut short"},
        {"cut inside the pixels", Bytes(good.begin(), good.begin() + idatEnd - 30),
         "picture cut short"},
        {"no end chunk", Bytes(good.begin(), good.begin() + idatEnd), "picture cut short"},
        {"a damaged header", badCrc, "damaged picture: "},
        {"zero pixels wide", zeroWide, "damaged picture: "},
        {"pixels that do not inflate", badDeflate, "damaged picture: "},
    };
    for (const Case& c : cases) {
        DecodedPicture d = Decode(c.png);
        EXPECT_FALSE(d.texture) << c.name;
        EXPECT_EQ(d.error.rfind(c.error, 0), 0u) << c.name << ": " << d.error;
    }
}

TEST(PngDecoderTest, TheLargestSideAllowedDecodes) {
    using namespace testpng;
    // Counterpart of the cases one pixel too wide and too tall: the limit itself is allowed. The
    // other side is 1 to keep the picture small.
    for (auto [w, h] : {std::pair{kMaxPictureSide, 1}, std::pair{1, kMaxPictureSide}}) {
        DecodedPicture d = Decode(RgbaPng(w, h, PatternPixels(w, h)));
        ASSERT_TRUE(d.texture) << w << "x" << h << ": " << d.error;
        EXPECT_EQ(d.texture->width, w);
        EXPECT_EQ(d.texture->height, h);
    }
}
