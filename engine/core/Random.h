#pragma once
// The run's one seeded random source. Every draw of the game goes through it, so a
// headless match with the same seed replays exactly.
#include <cstdint>

#include "engine/core/Math.h"

// A small, fast generator (xoshiro128**), seeded through splitmix64.
class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float Value() { return UnitFromBits(NextU32()); }
    // Maps 32 random bits onto [0, 1]: the top 24 bits over 2^24 - 1 steps, so 0 and 1
    // are both reachable.
    static float UnitFromBits(uint32_t bits) { return (float)((double)(bits >> 8) / 16777215.0); }
    // Uniform in [a, b], both ends included.
    float Range(float a, float b) { return a + (b - a) * Value(); }
    // Uniform in [a, b); a when b <= a.
    int Range(int a, int b);
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

  private:
    uint32_t s_[4];
};

namespace Random {
float Range(float a, float b);
int Range(int a, int b);
float value();
Vector3 insideUnitSphere();
Vector2 insideUnitCircle();
Vector3 onUnitSphere();
void InitState(uint64_t seed);
RandomSource& source();
}  // namespace Random
