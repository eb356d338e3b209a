/*
 * Turns phases, times and sample indices into the raw material of a sound: noise, sines, filtered
 * signals and envelopes. AddVoice combines most of these into a syllable, and Normalize sets the
 * final level of a finished buffer. Oscillators and filters keep their state between samples, so
 * each needs one call per sample in order, while Noise, Sine and the envelopes depend on their
 * arguments alone.
 */
#include "content/audio/SynthDsp.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace synth {

float Noise(uint32_t i, uint32_t seed) {
    // lowbias32 over the index mixed with the stream.
    uint32_t x = i * 0x9E3779B9u ^ (seed * 0x85EBCA6Bu + 0x27D4EB2Fu);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Maps 0..4294967295 onto -1..1, in double because a float cannot hold every 32-bit value.
    return (float)((double)x / 2147483647.5 - 1.0);
}

float Sine(double phase) {
    // The extra entry lets the interpolation read i + 1 when i is 4095.
    constexpr int N = 4096;
    static const std::array<float, N + 1> table = [] {
        std::array<float, N + 1> t{};
        for (int i = 0; i <= N; ++i) t[i] = (float)std::sin(2.0 * Mathf::PI * i / N);
        return t;
    }();
    // Subtracting the floor also wraps negative phases: -0.25 becomes 0.75, index 3072.
    double p = (phase - std::floor(phase)) * N;
    int i = (int)p;
    float f = (float)(p - i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

Oscillator::Oscillator(double hz, double phase, int rate)
    : c(std::cos(2.0 * Mathf::PI * phase)),
      s(std::sin(2.0 * Mathf::PI * phase)),
      cr(std::cos(2.0 * Mathf::PI * hz / rate)),
      sr(std::sin(2.0 * Mathf::PI * hz / rate)) {}

LowPass::LowPass(float cutoffHz, int rate)
    : a(1.f - std::exp(-2.f * Mathf::PI * cutoffHz / (float)rate)) {}

BandPass::BandPass(float centerHz, float q_, int rate_) : q(q_), rate(rate_) {
    Tune(centerHz);
}

void BandPass::Tune(float centerHz) {
    // The clamp keeps the centre below half the sample rate; at 22050 Hz the highest is about 9922
    // Hz.
    float w = 2.f * Mathf::PI * std::min(centerHz, 0.45f * rate) / (float)rate;
    float alpha = std::sin(w) / (2.f * q);
    float a0 = 1.f + alpha;
    // Only the coefficients change, so the filter's history survives and the centre can move in
    // mid-sound.
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.f * std::cos(w) / a0;
    a2 = (1.f - alpha) / a0;
}

float BandPass::operator()(float x) {
    float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

float Percussive(float t, float attack, float decay) {
    // Zero before the start lets callers delay a layer by passing t minus an offset.
    if (t < 0.f) return 0.f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Gate(float t, float length, float attack, float release) {
    if (t < 0.f || t >= length) return 0.f;
    float g = 1.f;
    if (t < attack) g = t / attack;
    // The minimum covers notes so short that attack and release overlap.
    if (t > length - release) g = std::min(g, (length - t) / release);
    return g;
}

void AddVoice(std::vector<float>& out, int start, const VoiceLine& v) {
    int n = (int)(v.seconds * kRate);
    if ((int)out.size() < start + n) out.resize(start + n, 0.f);
    BandPass f1(v.from.f1, 6.f), f2(v.from.f2, 8.f), f3(v.from.f3, 10.f);
    LowPass breathTone(3000.f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = (float)i / kRate;
        float k = t / v.seconds;
        // Pitch glides; a slow wobble and a little hashed jitter keep it from sounding
        // like an organ.
        float f0 = v.f0Start * std::pow(v.f0End / v.f0Start, k);
        // The jitter holds one value for 64 samples and uses another stream than the breath noise.
        f0 *= 1.f + 0.02f * Sine(t * 5.5) + 0.01f * Noise(i / 64, v.seed + 7);
        phase += f0 / kRate;
        // A bright buzz: a sawtooth softened by its own square.
        float saw = (float)(2.0 * (phase - std::floor(phase)) - 1.0);
        float src = saw * (1.f - 0.3f * saw * saw);
        src = src * (1.f - v.breath) + breathTone(Noise(i, v.seed)) * v.breath * 3.f;
        // Formants move slowly, so the filters are retuned only every 32 samples.
        if (i % 32 == 0) {
            f1.Tune(v.from.f1 + (v.to.f1 - v.from.f1) * k);
            f2.Tune(v.from.f2 + (v.to.f2 - v.from.f2) * k);
            f3.Tune(v.from.f3 + (v.to.f3 - v.from.f3) * k);
        }
        float y = f1(src) + 0.6f * f2(src) + 0.3f * f3(src);
        out[start + i] += y * Gate(t, v.seconds, v.attack, v.release) * v.gain;
    }
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0.f;
    for (float x : s) m = std::max(m, std::fabs(x));
    // A silent buffer returns here, which avoids dividing by zero.
    if (m <= 1e-9f) return;
    float g = peak / m;
    for (float& x : s) x *= g;
}

float NoteHz(int midi) {
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

}  // namespace synth
