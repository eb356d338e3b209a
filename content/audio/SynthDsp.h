#pragma once
// Small deterministic building blocks for the synthesised sounds: hashed noise, a sine
// table, one-pole and band-pass filters, envelopes and a formant voice. No state outside
// the objects, no random source: the same call gives the same samples on every run.
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kRate = 22050;  // sample rate of every synthesised clip

// White noise in -1..1 for sample i of stream `seed` (an integer hash).
float Noise(uint32_t i, uint32_t seed);
// sin(2 pi phase) from a table; phase in cycles, any value.
float Sine(double phase);

// A sine oscillator by rotation: cheaper than a table for long notes. Starts at
// sin(2 pi phase) and advances hz / rate cycles per sample.
struct Oscillator {
    Oscillator(double hz, double phase = 0, int rate = kRate);
    float Next() {
        float v = (float)s;
        double c2 = c * cr - s * sr;
        s = s * cr + c * sr;
        c = c2;
        return v;
    }
    double c, s, cr, sr;
};

// y += a (x - y): low-pass at `cutoffHz`.
struct LowPass {
    LowPass(float cutoffHz, int rate = kRate);
    float operator()(float x) {
        y += a * (x - y);
        return y;
    }
    float a, y = 0.f;
};

// Band-pass biquad (0 dB peak) at `centerHz` with quality `q`; the centre may move.
struct BandPass {
    BandPass(float centerHz, float q, int rate = kRate);
    void Tune(float centerHz);
    float operator()(float x);
    float q;
    int rate;
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Linear rise over `attack` seconds, then exponential fall with time constant `decay`.
float Percussive(float t, float attack, float decay);
// Rise over `attack`, hold, fall over `release` before `length`; 0 outside 0..length.
float Gate(float t, float length, float attack, float release);

// Vowel formants (Hz) for Voice.
struct Vowel {
    float f1, f2, f3;
};
inline constexpr Vowel kAh{800, 1200, 2500}, kEh{500, 1800, 2550}, kOh{450, 800, 2830},
    kUh{600, 1000, 2450}, kEe{300, 2200, 2900};

// A sung or shouted syllable added into `out` from sample `start`: a buzzing source
// whose pitch glides from f0Start to f0End, shaped by formants moving from `from` to
// `to`, with breath noise (0..1) and an amplitude envelope of `attack`/`release`.
struct VoiceLine {
    float seconds = 0.5f;
    float f0Start = 200, f0End = 150;
    Vowel from = kAh, to = kAh;
    float breath = 0.1f;
    float attack = 0.02f, release = 0.15f;
    float gain = 1.f;
    uint32_t seed = 1;
};
void AddVoice(std::vector<float>& out, int start, const VoiceLine& v);

// Scales so the loudest sample is `peak` (silence stays silent).
void Normalize(std::vector<float>& s, float peak);
// Frequency of a note: MIDI number (69 = A4 = 440 Hz).
float NoteHz(int midi);

}  // namespace synth
