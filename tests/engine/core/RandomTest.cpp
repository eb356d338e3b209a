// The seeded random source: range ends and replay.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

// Draws from seeded RandomSource objects to pin down both range conventions, floats including
// their upper end and ints leaving it out, then checks replay through the static Random calls.
// Replay holds for the same calls in the same order.
TEST(RandomTest, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(RandomSource::UnitFromBits(0u), 0.f);
    EXPECT_EQ(RandomSource::UnitFromBits(0xFFFFFFFFu), 1.f);
    EXPECT_EQ(RandomSource::UnitFromBits(0xFFu), 0.f);  // low bits are dropped
    RandomSource r(5);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Range(-2.f, 3.f);
        ASSERT_GE(v, -2.f);
        ASSERT_LE(v, 3.f);
    }
}

TEST(RandomTest, IntRangeExcludesTheUpperEnd) {
    RandomSource r(7);
    int counts[5] = {};
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 5);
        counts[v]++;
    }
    // 5000 draws over four values average 1250 each, so 1000 leaves room for chance.
    for (int v = 1; v < 5; ++v) EXPECT_GT(counts[v], 1000);
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(4, 2), 4);
    // This span, 2^32 - 1, does not fit in an int, so computing it as one would overflow.
    int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, InsideUnitSphereStaysInside) {
    RandomSource r(9);
    for (int i = 0; i < 2000; ++i) ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.f + 1e-6f);
}

TEST(RandomTest, SameSeedReplays) {
    Runtime a(RuntimeOptions{.seed = 42});
    float x = Random::Range(0.f, 100.f);
    int y = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0.f, 100.f), x);
    EXPECT_EQ(Random::Range(0, 1000), y);
}
