#pragma once
// Hash-based value noise with fixed constants: the same point always gives the same value,
// on every run and every seed, so fixed content can be grown from it.
#include <cstdint>

namespace ValueNoise {
// A 32-bit hash of a lattice point and a channel (different channels are independent).
uint32_t Hash(int32_t x, int32_t z, uint32_t channel);
// Uniform in [0, 1) from a lattice point and a channel.
float Unit(int32_t x, int32_t z, uint32_t channel);
// Smoothly interpolated lattice values in [-1, 1] at (x, z) in lattice units.
float Sample(float x, float z, uint32_t channel);
// Sum of `octaves` samples, each at twice the frequency and `gain` times the amplitude of the
// one before, normalised to [-1, 1].
float Fractal(float x, float z, int octaves, float gain, uint32_t channel);
}  // namespace ValueNoise
