/*
 * Synthesises the game's sounds as mono float buffers and hands them out by name from one cache
 * behind a mutex. A recipe starts from a silent buffer, adds its layers sample by sample with the
 * filters and envelopes of SynthDsp, and normalises last. The kRecipes table ties names to
 * recipes, and its order is also the order of the records that EncodeSynthClips writes and
 * DecodeSynthClips expects. GetSynthClip runs a recipe on the first request for its name; decoding
 * stored bytes beforehand fills the same cache, so that no synthesis is needed.
 */
#include "content/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "content/audio/SynthDsp.h"
#include "engine/core/Debug.h"

using namespace synth;

namespace {

// The sample count is seconds times kRate with the fraction cut off: 0.5 s gives 11025 samples.
std::vector<float> Silence(float seconds) {
    return std::vector<float>((size_t)(seconds * kRate), 0.f);
}

// A gunshot: a bright crack, a falling thump, a filtered rumble, and echoes off the
// surroundings; soft-clipped for punch.
struct ShotShape {
    // Times and decays are in seconds, bodyFrom, bodyTo and rumbleCutoff in Hz. The table below
    // fills the fields by position, so their order matters.
    float seconds, crackDecay, bodyFrom, bodyTo, bodyDecay, rumbleCutoff, rumbleDecay;
    float echoDelay, echoGain;
    uint32_t seed;
};

// Layers are mixed and clipped first, then echoed, faded and normalised. The echoes can push
// samples past the clipped range again, so the final scaling has to come after them.
std::vector<float> Shot(const ShotShape& s) {
    std::vector<float> out = Silence(s.seconds);
    // The filters and the phase carry state from one sample to the next, so the loop must visit
    // each sample once and in order.
    LowPass crackLow(3000.f), rumble(s.rumbleCutoff);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / kRate;
        float n = Noise((uint32_t)i, s.seed);
        // Noise minus its low-passed copy leaves the part above about 3000 Hz, which makes the
        // crack bright.
        float crack = (n - crackLow(n)) * Percussive(t, 0.0005f, s.crackDecay);
        // The pitch falls by equal ratios until 0.15 s and then stays at bodyTo. From 180 to 70 Hz
        // it passes about 112 Hz halfway, at 0.075 s.
        float f = s.bodyFrom * std::pow(s.bodyTo / s.bodyFrom, std::min(1.f, t / 0.15f));
        // The frequency changes over time, so the phase is summed per sample; multiplying f by t
        // would bend the pitch wrongly.
        phase += f / kRate;
        float body = Sine(phase) * Percussive(t, 0.002f, s.bodyDecay);
        float low = rumble(n) * Percussive(t, 0.003f, s.rumbleDecay) * 4.f;
        out[i] = std::tanh(1.6f * crack + 1.2f * body + low);
    }
    // Two passes, the second at 5/3 of the first delay. A delay of 0.18 s is 3969 samples, then
    // 6615, or 0.3 s. The second pass also repeats the echo added by the first.
    int d = (int)(s.echoDelay * kRate);
    for (int pass = 0; pass < 2 && d > 0; ++pass) {
        LowPass dull(1200.f);
        // Runs from the end backwards so that out[i - d] has not been changed yet in this pass.
        // Going forwards would feed each echo into the next and make a whole train of them. A
        // delay longer than the clip adds nothing.
        for (size_t i = out.size(); i-- > (size_t)d;) out[i] += s.echoGain * dull(out[i - d]);
        d = d * 5 / 3;
    }
    // The last 20 ms fade out so nothing clicks when the clip ends.
    int fade = kRate / 50;
    // Counts back from the end: the last sample is multiplied by 0 and the one 440 samples earlier
    // by 440/441.
    for (int i = 0; i < fade && i < (int)out.size(); ++i)
        out[out.size() - 1 - i] *= (float)i / fade;
    Normalize(out, 0.9f);
    return out;
}

// A metallic click: a short noise burst through a ringing band.
void AddClick(std::vector<float>& out, float at, float hz, float gain, uint32_t seed) {
    // At most 1837 samples (about 83 ms) are written, and whatever falls past the end of the
    // buffer is dropped.
    int start = (int)(at * kRate);
    // The high quality of 12 makes the band ring on after the noise burst, which itself dies with
    // a 4 ms time constant.
    BandPass ring(hz, 12.f);
    for (int i = 0; i < kRate / 12 && start + i < (int)out.size(); ++i) {
        float t = (float)i / kRate;
        float burst = Noise((uint32_t)i, seed) * Percussive(t, 0.0003f, 0.004f);
        out[start + i] += gain * (burst * 0.5f + 3.f * ring(burst));
    }
}

// Three clicks and one slide share a one-second buffer; the slide's loop has no bounds check and
// relies on that length.
std::vector<float> Reload() {
    std::vector<float> out = Silence(1.f);
    AddClick(out, 0.05f, 2600.f, 0.7f, 11);  // magazine out
    // The new magazine slides in: band-passed noise rising in pitch.
    BandPass slide(1500.f, 3.f);
    for (int i = (int)(0.3f * kRate); i < (int)(0.55f * kRate); ++i) {
        float t = (float)i / kRate - 0.3f;
        // The centre climbs from 1500 Hz to about 3000 Hz over the 0.25 s. Retuning costs a sine
        // and a cosine, so it happens every 64 samples, about 3 ms apart.
        if (i % 64 == 0) slide.Tune(1500.f + 6000.f * t);
        out[i] += 0.6f * slide(Noise((uint32_t)i, 12)) * Gate(t, 0.25f, 0.03f, 0.08f);
    }
    AddClick(out, 0.58f, 1900.f, 1.f, 13);  // seated
    AddClick(out, 0.8f, 3100.f, 0.8f, 14);  // bolt
    Normalize(out, 0.7f);
    return out;
}

// The number k varies the step: a higher one has a brighter, longer thud, a later scuff and its
// own noise stream. For k = 4 the thud's cutoff is 630 Hz, its decay 55 ms, and the scuff starts
// at 40 ms.
std::vector<float> Footstep(int k) {
    std::vector<float> out = Silence(0.2f);
    LowPass thud(350.f + 70.f * k), grit(4000.f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / kRate;
        float n = Noise((uint32_t)i, 100 + k);
        float low = thud(n) * Percussive(t, 0.004f, 0.035f + 0.005f * k) * 6.f;
        float scuff = (n - grit(n)) * Percussive(t - 0.01f * k, 0.002f, 0.015f) * 0.4f;
        out[i] = low + scuff;
    }
    Normalize(out, 0.5f);
    return out;
}

// Each pair holds a start time in seconds and the syllable to add there. AddVoice lengthens the
// buffer when a syllable runs past its end, so it is cut back to the wanted length before the peak
// is measured.
std::vector<float> Voice(std::initializer_list<std::pair<float, VoiceLine>> lines, float seconds,
                         float peak) {
    std::vector<float> out = Silence(seconds);
    for (const auto& [at, line] : lines) AddVoice(out, (int)(at * kRate), line);
    out.resize((size_t)(seconds * kRate));
    Normalize(out, peak);
    return out;
}

// Fills a VoiceLine by position so that the table entries stay short; gain keeps its default of 1.
VoiceLine Line(float seconds, float f0a, float f0b, Vowel a, Vowel b, float breath, uint32_t seed,
               float attack = 0.02f, float release = 0.15f) {
    VoiceLine v;
    v.seconds = seconds;
    v.f0Start = f0a;
    v.f0End = f0b;
    v.from = a;
    v.to = b;
    v.breath = breath;
    v.seed = seed;
    v.attack = attack;
    v.release = release;
    return v;
}

// An "h" before a vowel: breath noise through the vowel's formants.
void AddBreath(std::vector<float>& out, float at, float seconds, Vowel v, float gain,
               uint32_t seed) {
    // Unlike AddVoice, this never lengthens the buffer: breath past the end is dropped. The second
    // half of the breath is its release.
    int start = (int)(at * kRate);
    BandPass f1(v.f1, 4.f), f2(v.f2, 6.f);
    for (int i = 0; i < (int)(seconds * kRate) && start + i < (int)out.size(); ++i) {
        float t = (float)i / kRate;
        float n = Noise((uint32_t)i, seed);
        out[start + i] += gain * (f1(n) + f2(n)) * Gate(t, seconds, 0.01f, seconds * 0.5f);
    }
}

// The breath lasts until 0.07 s while the vowel starts at 0.05 s, so the two overlap and are heard
// as one syllable.
std::vector<float> BarkEnemy() {
    std::vector<float> out = Silence(0.5f);
    AddBreath(out, 0.f, 0.07f, kEh, 1.5f, 31);
    AddVoice(out, (int)(0.05f * kRate), Line(0.4f, 190, 240, kEh, kEe, 0.1f, 32, 0.015f, 0.12f));
    Normalize(out, 0.8f);
    return out;
}

// The pitch is constant, so the phase can be computed straight from t without a running sum.
std::vector<float> UiClick() {
    std::vector<float> out = Silence(0.06f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / kRate;
        out[i] = Sine(1800.0 * t) * Percussive(t, 0.0005f, 0.008f) +
                 0.3f * Noise((uint32_t)i, 41) * Percussive(t, 0.0002f, 0.0015f);
    }
    Normalize(out, 0.5f);
    return out;
}

// Two alternating tones, 0.5 s each, with whole cycles per half so that the clip loops
// without a seam.
std::vector<float> ZoneWarning() {
    std::vector<float> out = Silence(2.f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / kRate;
        // Counts half seconds from 0 to 3; even ones sound at 660 Hz (330 cycles each) and odd
        // ones at 880 Hz (440 cycles).
        int half = (int)(t / 0.5f);
        float local = t - half * 0.5f;
        double hz = (half % 2 == 0) ? 660.0 : 880.0;
        double p = hz * local;
        float tone = Sine(p) + 0.3f * Sine(3 * p) + 0.12f * Sine(5 * p);
        float trem = 0.8f + 0.2f * Sine(8.0 * t);  // 16 whole cycles in the clip
        // The gate brings each tone down to zero before the next begins, so neither the change of
        // pitch nor the loop point clicks.
        out[i] = tone * trem * Gate(local, 0.5f, 0.01f, 0.04f);
    }
    Normalize(out, 0.35f);
    return out;
}

std::vector<float> Medkit() {
    std::vector<float> out = Silence(1.6f);
    // Bandage rustle: noise bursts in a band, then a soft chime as health comes back.
    BandPass rustle(3200.f, 1.5f);
    for (int i = 0; i < (int)(0.9f * kRate); ++i) {
        float t = (float)i / kRate;
        // Swells between 0 and 1 about seven times a second, with a slower sine shifting the
        // rhythm. It is squared below, which narrows the swells into separate bursts.
        float bursts = 0.5f + 0.5f * Sine(7.0 * t + 0.3 * Sine(2.3 * t));
        out[i] +=
            0.8f * rustle(Noise((uint32_t)i, 51)) * bursts * bursts * Gate(t, 0.9f, 0.05f, 0.2f);
    }
    // The chime starts at 1.0 s, after the rustle has ended at 0.9 s; t counts from the chime's
    // own start so that its envelope begins at zero.
    for (int i = (int)(1.0f * kRate); i < (int)out.size(); ++i) {
        float t = (float)i / kRate - 1.0f;
        out[i] += (0.5f * Sine(1318.5 * t) + 0.35f * Sine(1760.0 * t) + 0.15f * Sine(2637.0 * t)) *
                  Percussive(t, 0.005f, 0.18f);
    }
    Normalize(out, 0.6f);
    return out;
}

std::vector<float> Pickup() {
    std::vector<float> out = Silence(0.22f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / kRate;
        // The pitch doubles every 0.12 s: 600 Hz at the start, 1200 Hz at 0.12 s and about 2140 Hz
        // at the end. It is summed because the frequency keeps moving.
        phase += (600.0 * std::pow(2.0, t / 0.12)) / kRate;
        out[i] = (Sine(phase) + 0.3f * Sine(2 * phase)) * Percussive(t, 0.004f, 0.07f);
    }
    Normalize(out, 0.55f);
    return out;
}

// Adds a soft pad note (three slightly detuned partials) to a looping buffer: samples
// past the end wrap to the start, so a note's tail carries over the loop seam.
// Envelopes decay by a factor per sample rather than an exp() call per sample.
void AddPadNote(std::vector<float>& loop, float at, float seconds, float hz, float gain) {
    int n = (int)loop.size();
    int start = (int)(at * kRate);
    // After the hold the note fades for 0.8 s with a time constant of 0.25 s, so it is down to
    // about 4% when it stops. The hold must last at least the 0.6 s rise, or the level would jump
    // when the rise ends.
    int hold = (int)(seconds * kRate), len = hold + (int)(0.8f * kRate), rise = (int)(0.6f * kRate);
    float fall = std::exp(-1.f / (0.25f * kRate)), env = 1.f;
    // The second partial is 0.3% sharp and starts a quarter cycle in; the third is an octave up
    // and 0.2% flat. Their slow beating makes the pad soft.
    Oscillator a(hz), b(hz * 1.003, 0.25), c(hz * 2 * 0.998);
    int j = start % n;
    for (int i = 0; i < len; ++i) {
        if (i >= hold) env *= fall;
        float e = i < rise ? (float)i / rise : env;
        float v = a.Next() + 0.5f * b.Next() + 0.25f * c.Next();
        loop[j] += gain * e * v;
        // Wrapping by comparison works for a tail of any length and avoids a division per sample.
        // In the 16 s loop the last chord ends at 16.8 s, so 0.8 s of it lands on the beginning.
        if (++j == n) j = 0;
    }
}

// Adds a plucked note to a looping buffer, wrapping past the end as AddPadNote does. It lasts five
// decay times, by which point the level is under 1%.
void AddPluck(std::vector<float>& loop, float at, float hz, float gain, float decay) {
    int n = (int)loop.size();
    int start = (int)(at * kRate);
    int len = (int)(decay * 5.f * kRate), rise = kRate * 3 / 1000;
    float fall = std::exp(-1.f / (decay * kRate)),
          brightFall = std::exp(-1.f / (decay * 0.3f * kRate));
    float env = 1.f, bright = 0.4f;
    Oscillator a(hz), b(2 * hz);
    int j = start % n;
    for (int i = 0; i < len; ++i) {
        // The level starts to fall only after the 66-sample rise, while the octave partial fades
        // from the first sample and more than three times as fast, so the note dulls as it dies.
        float e = i < rise ? (float)i / rise : (env *= fall);
        float v = a.Next() + bright * b.Next();
        bright *= brightFall;
        loop[j] += gain * e * v;
        if (++j == n) j = 0;
    }
}

// The match's music bed: four bars of 4 s (A minor, F, C, G), pad chords, a plucked bass
// on each beat and a faint tick on the off-beats. Quiet, so the fight stays in front.
std::vector<float> MusicLoop() {
    std::vector<float> out = Silence(16.f);
    // MIDI note numbers, one row per bar; the bass root 45, for example, is 110 Hz.
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 55, 64}, {55, 59, 62}};
    const int roots[4] = {45, 41, 36, 43};
    for (int bar = 0; bar < 4; ++bar) {
        float at = bar * 4.f;
        for (int note : chords[bar]) AddPadNote(out, at, 4.f, NoteHz(note), 0.12f);
        for (int beat = 0; beat < 4; ++beat) {
            AddPluck(out, at + beat, NoteHz(roots[bar]), beat == 0 ? 0.35f : 0.22f, 0.25f);
            // The tick falls half a second after the beat and lasts 25 ms. Its noise is indexed by
            // position in the clip, so each tick differs slightly, and the modulo keeps the writes
            // inside the buffer.
            int tick = (int)((at + beat + 0.5f) * kRate);
            for (int i = 0; i < kRate / 40; ++i)
                out[(tick + i) % out.size()] += 0.05f * Noise((uint32_t)(tick + i), 61) *
                                                Percussive((float)i / kRate, 0.001f, 0.006f);
        }
    }
    Normalize(out, 0.22f);
    return out;
}

// The menu's tune: four bars of 3 s (C, A minor, F, G) as rising arpeggios over a pad.
std::vector<float> MusicMenu() {
    std::vector<float> out = Silence(12.f);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        float at = bar * 3.f;
        for (int note : chords[bar]) AddPadNote(out, at, 3.f, NoteHz(note - 12), 0.08f);
        for (int step = 0; step < 12; ++step) {
            // Steps through the three chord notes, then the same three an octave higher, twice per
            // bar: 60, 64, 67, 72, 76, 79 and again from 60. The pad above lies an octave below
            // the chord.
            int note = chords[bar][step % 3] + (step / 3 % 2) * 12;
            AddPluck(out, at + step * 0.25f, NoteHz(note), 0.18f, 0.18f);
        }
    }
    Normalize(out, 0.35f);
    return out;
}

// make returns mono samples at kRate. The name is only a view, so it must point to text that
// outlives the table, as a literal does.
struct Recipe {
    std::string_view name;
    std::vector<float> (*make)();
};

// Names must be unique. Adding, removing or reordering entries makes DecodeSynthClips refuse bytes
// written with the earlier table.
const Recipe kRecipes[] = {
    {"Shot_Pistol",
     [] {
         // Read by position: 0.4 s long, a 12 ms crack, a body falling from 180 to 70 Hz, rumble
         // below 1500 Hz, and a first echo after 70 ms at gain 0.2.
         return Shot({0.4f, 0.012f, 180, 70, 0.06f, 1500, 0.12f, 0.07f, 0.2f, 1});
     }},
    {"Shot_Rifle",
     [] {
         return Shot({0.5f, 0.008f, 220, 80, 0.05f, 2500, 0.15f, 0.09f, 0.25f, 2});
     }},
    {"Shot_Shotgun",
     [] {
         return Shot({0.8f, 0.02f, 120, 45, 0.12f, 900, 0.25f, 0.11f, 0.3f, 3});
     }},
    {"Shot_Sniper",
     [] {
         return Shot({1.4f, 0.006f, 160, 50, 0.1f, 1800, 0.4f, 0.18f, 0.4f, 4});
     }},
    {"Reload", Reload},
    {"Footstep_1", [] { return Footstep(1); }},
    {"Footstep_2", [] { return Footstep(2); }},
    {"Footstep_3", [] { return Footstep(3); }},
    {"Footstep_4", [] { return Footstep(4); }},
    {"Pain_1",
     [] {
         return Voice({{0.f, Line(0.45f, 220, 170, kAh, kAh, 0.15f, 21)}}, 0.45f, 0.8f);
     }},
    {"Pain_2",
     [] {
         return Voice({{0.f, Line(0.35f, 240, 190, kUh, kAh, 0.1f, 22)}}, 0.35f, 0.8f);
     }},
    {"Pain_3",
     [] {
         return Voice({{0.f, Line(0.55f, 200, 140, kAh, kUh, 0.3f, 23)}}, 0.55f, 0.8f);
     }},
    {"Death_1",
     [] {
         return Voice({{0.f, Line(1.1f, 190, 90, kAh, kOh, 0.2f, 24, 0.03f, 0.6f)}}, 1.1f, 0.85f);
     }},
    {"Death_2",
     [] {
         return Voice({{0.f, Line(1.3f, 170, 80, kOh, kUh, 0.3f, 25, 0.05f, 0.7f)}}, 1.3f, 0.85f);
     }},
    {"Bark_Enemy", BarkEnemy},
    {"Bark_Reload",
     [] {
         return Voice({{0.f, Line(0.25f, 180, 200, kEe, kEh, 0.1f, 33)},
                       {0.3f, Line(0.35f, 200, 150, kOh, kOh, 0.1f, 34)}},
                      0.7f, 0.8f);
     }},
    {"Bark_Hit",
     [] {
         return Voice({{0.f, Line(0.35f, 230, 160, kAh, kUh, 0.35f, 35)}}, 0.35f, 0.8f);
     }},
    {"Music_Loop", MusicLoop},
    {"Music_Menu", MusicMenu},
    {"UI_Click", UiClick},
    {"Zone_Warning", ZoneWarning},
    {"Medkit", Medkit},
    {"Pickup", Pickup},
};

// Guards Cache(). It is not recursive, so code holding it must not call GetSynthClip.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Clips are immutable content shared by every run of the process.
std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    // The transparent comparison lets find take a string_view without building a string.
    static std::map<std::string, AudioClipPtr, std::less<>> c;
    return c;
}

}  // namespace

AudioClipPtr GetSynthClip(std::string_view name) {
    // The lock is held while the recipe runs, so two threads asking for one clip cannot both make
    // it; requests for other clips wait meanwhile.
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const Recipe* recipe = nullptr;
    for (const Recipe& r : kRecipes)
        if (r.name == name) recipe = &r;
    AudioClipPtr clip;
    if (recipe) {
        clip = AudioClip::Create(std::string(name), recipe->make(), 1, kRate);
    } else {
        // The silent clip is cached like any other, so an unknown name warns once and later calls
        // return the same pointer.
        Debug::LogWarning("Sound '" + std::string(name) +
                          "' does not exist; a silent clip plays instead");
        clip = AudioClip::Create(std::string(name), Silence(0.1f), 1, kRate);
    }
    cache.emplace(std::string(name), clip);
    return clip;
}

bool SynthClipsAllMade() {
    std::lock_guard<std::mutex> lock(CacheMutex());
    for (const Recipe& r : kRecipes)
        if (Cache().find(r.name) == Cache().end()) return false;
    return true;
}

// Each record is a 32-bit name length, the name, a 32-bit sample count and the raw floats, in the
// machine's own byte order. "Reload" with 22050 samples takes 4 + 6 + 4 + 88200 = 88214 bytes. No
// lock is taken here because GetSynthClip takes it for each clip.
std::vector<char> EncodeSynthClips() {
    std::vector<char> out;
    auto put = [&out](const void* p, size_t n) {
        out.insert(out.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    };
    for (const Recipe& r : kRecipes) {
        const AudioClipPtr clip = GetSynthClip(r.name);
        const uint32_t nameSize = (uint32_t)r.name.size(), count = (uint32_t)clip->samples.size();
        put(&nameSize, sizeof nameSize);
        put(r.name.data(), nameSize);
        put(&count, sizeof count);
        put(clip->samples.data(), count * sizeof(float));
    }
    return out;
}

// Parses everything into a local list first and touches the cache only once the whole input has
// matched, so a failure leaves the cache as it was.
bool DecodeSynthClips(std::span<const char> bytes, std::string& error) {
    std::vector<std::pair<std::string, std::vector<float>>> clips;
    size_t at = 0;
    auto take = [&](void* p, size_t n) {
        // Compares with the bytes remaining instead of adding n to at, so a large n cannot
        // overflow the sum.
        if (n > bytes.size() - at) return false;
        std::memcpy(p, bytes.data() + at, n);
        at += n;
        return true;
    };
    for (const Recipe& r : kRecipes) {
        uint32_t nameSize = 0, count = 0;
        std::string name;
        // The limits on the name length and, below, on the count (60 s, or 1323000 samples) are
        // checked before memory is reserved, so damaged bytes cannot demand a huge buffer.
        if (!take(&nameSize, sizeof nameSize) || nameSize > 64) break;
        name.resize(nameSize);
        if (!take(name.data(), nameSize) || name != r.name || !take(&count, sizeof count) ||
            count > 60u * kRate)
            break;
        std::vector<float> samples(count);
        if (!take(samples.data(), count * sizeof(float))) break;
        clips.emplace_back(std::move(name), std::move(samples));
    }
    // Leaving the loop early gives too few clips; bytes left over after the last record fail the
    // second test.
    if (clips.size() != std::size(kRecipes) || at != bytes.size()) {
        error = "the sounds end early, run on or are not this game's";
        return false;
    }
    std::lock_guard<std::mutex> lock(CacheMutex());
    // Clips already in the cache stay, so pointers handed out earlier remain the ones GetSynthClip
    // returns.
    for (auto& [name, samples] : clips)
        if (Cache().find(name) == Cache().end())
            Cache().emplace(name, AudioClip::Create(name, std::move(samples), 1, kRate));
    return true;
}

const std::vector<std::string_view>& SynthClipNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Recipe& r : kRecipes) n.push_back(r.name);
        return n;
    }();
    return names;
}
