// The stored record text: exact member order, floats that come back bit for bit, and every
// text that is not a record refused without touching the output.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/controls/ControlRecord.h"
#include "tests/game/controls/InvalidRecords.h"

namespace {
// Compares floats by their bits, because == treats 0 and -0 as equal and would miss a lost sign.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}
}  // namespace

TEST(ControlRecordTest, FloatsComeBackBitForBitInTheMemberOrder) {
    // 0.1 and 1/3 have no exact binary form, 16777216 is 2 to the power 24, and -0 checks that the
    // sign survives.
    const float values[] = {0.1f, 1.f / 3.f, 1e-7f, 16777216.f, 1919.5f, -0.f};
    for (float v : values) {
        ControlRecordData r;
        r.pos[0] = v;
        r.pos[1] = -v;
        r.pos[2] = v;
        // The reader refuses a scale of zero or below, so -0 is replaced by 1 here. The other
        // members take the value as it is.
        r.scale = v > 0 ? v : 1.f;
        r.alpha = v;
        std::string text = WriteControlRecord(r);
        ControlRecordData back;
        ASSERT_TRUE(ReadControlRecord(text, back)) << text;
        EXPECT_EQ(Bits(back.pos[0]), Bits(v)) << text;
        EXPECT_EQ(Bits(back.pos[1]), Bits(-v)) << text;
        EXPECT_EQ(Bits(back.pos[2]), Bits(v)) << text;
        EXPECT_EQ(Bits(back.scale), Bits(r.scale)) << text;
        EXPECT_EQ(Bits(back.alpha), Bits(v)) << text;
    }
    ControlRecordData r;
    r.pos[0] = 1919.5f;
    r.pos[1] = 0.1f;
    r.pos[2] = -0.f;
    r.scale = 16777216.f;
    r.alpha = 1.f / 3.f;
    // The text is compared whole, which fixes the order pos, scale, alpha, the absence of spaces
    // and the short number forms. 1/3 is written as 0.33333334, enough digits to read back as the
    // same float.
    EXPECT_EQ(WriteControlRecord(r),
              R"({"pos":{"x":1919.5,"y":0.1,"z":-0},"scale":16777216,"alpha":0.33333334})");
}

// Reading is looser than writing: members may come in another order, spaces and line breaks are
// allowed, and unknown members are skipped whatever they hold, here a nested array with an escaped
// quote. Exponents count too, so -1E1 reads as -10.
TEST(ControlRecordTest, OtherJsonLayoutsOfARecordRead) {
    ControlRecordData r;
    ASSERT_TRUE(ReadControlRecord(
        " {\"alpha\" : 0.5e0, \"extra\": [1, {\"a\": null}, \"s\\\"\", true],\n"
        " \"scale\": 2, \"pos\": {\"z\": -1E1, \"y\": 20, \"x\": 10, \"w\": false}} ",
        r));
    EXPECT_EQ(r.pos[0], 10.f);
    EXPECT_EQ(r.pos[1], 20.f);
    EXPECT_EQ(r.pos[2], -10.f);
    EXPECT_EQ(r.scale, 2.f);
    EXPECT_EQ(r.alpha, 0.5f);
}

TEST(ControlRecordTest, TextThatIsNotARecordIsRefused) {
    // Beside the ones the layout also meets: other values, grammar slips and trailing text.
    const char* const more[] = {
        "0.5",
        R"({"pos":{"x":nan,"y":1,"z":0},"scale":1,"alpha":1})",
        R"({"pos":{"x":1e39,"y":1,"z":0},"scale":1,"alpha":1})",
        R"({"pos":{"x":0x10,"y":1,"z":0},"scale":1,"alpha":1})",
        R"({"pos":{"x":1,"y":1,"z":0},"scale":-1,"alpha":1})",
        R"({"pos":{"x":1,"y":1,"z":0},"scale":"1","alpha":1})",
        R"({"pos":{"x":1,"y":1},"scale":1,"alpha":1})",
        R"({"pos":{"x":1,"y":1,"z":0},"scale":1})",
        R"({"pos":{"x":1,"y":1,"z":0},"scale":1,"alpha":1)",
        R"({"pos":{"x":1,"y":1,"z":0},"scale":1,"alpha":1}x)",
        R"({"pos":{"x":01,"y":1,"z":0},"scale":1,"alpha":1})",
        R"({"pos":{"x":1.,"y":1,"z":0},"scale":1,"alpha":1})",
        R"({"pos":{"x":1,"y":1,"z":0},"scale":1,"alpha":1,})",
        R"({"pos":{"x":1,"y":1,"z":0},"scale":1,"alpha":1,"e":tru})",
        "",
    };
    std::vector<std::string> texts(std::begin(kInvalidRecords), std::end(kInvalidRecords));
    texts.insert(texts.end(), std::begin(more), std::end(more));
    for (const std::string& text : texts) {
        ControlRecordData r;
        // None of the texts holds a scale of 7, so a reader that wrote scale before finding the
        // error would be noticed.
        r.scale = 7;
        EXPECT_FALSE(ReadControlRecord(text, r)) << text;
        EXPECT_EQ(r.scale, 7.f) << text << ": the output stays untouched";
    }
    // Opens 100 arrays inside an unknown member and closes none, so the reader has to come back
    // with false from deep nesting.
    std::string deep(100, '[');
    ControlRecordData r;
    EXPECT_FALSE(ReadControlRecord("{\"e\":" + deep, r));
}

// 1e-50 lies below the smallest float above zero and becomes 0, while a number too large for a
// float, such as 1e39, makes the whole record refused.
TEST(ControlRecordTest, ANumberTooSmallForAFloatReadsAsZero) {
    ControlRecordData r;
    ASSERT_TRUE(ReadControlRecord(R"({"pos":{"x":1e-50,"y":1,"z":0},"scale":1,"alpha":1})", r));
    EXPECT_EQ(r.pos[0], 0.f);
}
