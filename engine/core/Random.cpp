/*
 * Produces repeatable random numbers from a four-word state and turns them into ranges and points.
 * Seed expands one 64-bit seed into the state, NextU32 advances it, and the bounded and geometric
 * draws are built on top. The free functions in namespace Random forward to the source owned by
 * the current Runtime, so one must exist on the calling thread.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = (uint32_t)a;
    s_[1] = (uint32_t)(a >> 32);
    s_[2] = (uint32_t)b;
    s_[3] = (uint32_t)(b >> 32);
    // An all-zero state would stay zero under the xors and shifts, and NextU32 would return 0
    // forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

static inline uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t RandomSource::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomSource::Range(int a, int b) {
    if (b <= a) return a;
    uint32_t span = (uint32_t)((int64_t)b - (int64_t)a);
    // Lemire's unbiased bounded draw.
    uint64_t m = (uint64_t)NextU32() * span;
    uint32_t low = (uint32_t)m;
    if (low < span) {
        // This is 2^32 mod span. For a = -2, b = 3 the span is 5 and the threshold 1, so a low
        // word of 0 is redrawn and each result from -2 to 2 is equally likely.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = (uint64_t)NextU32() * span;
            low = (uint32_t)m;
        }
    }
    return (int)((int64_t)a + (int64_t)(m >> 32));
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float m = glm::length(p);
        // Very short vectors are redrawn, because dividing by a length near zero would give an
        // unstable direction.
        if (m > 1e-4f) return p / m;
    }
}

namespace Random {
RandomSource& source() {
    return Runtime::current().random();
}
float Range(float a, float b) {
    return source().Range(a, b);
}
int Range(int a, int b) {
    return source().Range(a, b);
}
float value() {
    return source().Value();
}
Vector3 insideUnitSphere() {
    return source().InsideUnitSphere();
}
Vector2 insideUnitCircle() {
    return source().InsideUnitCircle();
}
Vector3 onUnitSphere() {
    return source().OnUnitSphere();
}
void InitState(uint64_t seed) {
    source().Seed(seed);
}
}  // namespace Random
