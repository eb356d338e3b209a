/*
 * Builds smooth noise from hashed lattice points: Hash feeds Unit, Sample blends four Unit values,
 * and Fractal sums Sample at rising frequencies. No state is kept, so calls may come in any order.
 */
#include "content/map/ValueNoise.h"

#include <cmath>

namespace ValueNoise {

uint32_t Hash(int32_t x, int32_t z, uint32_t channel) {
    uint32_t h = (uint32_t)x * 0x8DA6B343u ^ (uint32_t)z * 0xD8163841u ^ channel * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Unit(int32_t x, int32_t z, uint32_t channel) {
    // Keeping 24 bits lets a float hold the value exactly, so the largest result stays below 1.
    return (float)(Hash(x, z, channel) >> 8) * (1.f / 16777216.f);
}

static float Fade(float t) {
    return t * t * t * (t * (t * 6.f - 15.f) + 10.f);
}

float Sample(float x, float z, uint32_t channel) {
    // Floor, not truncation, keeps cells even across zero: -0.25 falls in cell -1 at offset 0.75.
    float fx = std::floor(x), fz = std::floor(z);
    int32_t ix = (int32_t)fx, iz = (int32_t)fz;
    float tx = Fade(x - fx), tz = Fade(z - fz);
    float a = Unit(ix, iz, channel), b = Unit(ix + 1, iz, channel);
    float c = Unit(ix, iz + 1, channel), d = Unit(ix + 1, iz + 1, channel);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return (top + (bottom - top) * tz) * 2.f - 1.f;
}

float Fractal(float x, float z, int octaves, float gain, uint32_t channel) {
    float sum = 0.f, amplitude = 1.f, total = 0.f;
    for (int o = 0; o < octaves; ++o) {
        // Each octave is shifted so that lattice points of different octaves do not line up.
        sum +=
            amplitude * Sample(x + 17.31f * (float)o, z - 9.73f * (float)o, channel + (uint32_t)o);
        // Dividing by the summed amplitudes keeps the range: four octaves at gain 0.45 total about
        // 1.744.
        total += amplitude;
        amplitude *= gain;
        x *= 2.f;
        z *= 2.f;
    }
    return total > 0.f ? sum / total : 0.f;
}

}  // namespace ValueNoise
