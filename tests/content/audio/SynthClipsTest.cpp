// The synthesised sounds: every name the game uses exists with its length, the clips are
// audible and in range, loops have no seam, and unknown names fall back to silence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/audio/SynthClips.h"
#include "support/LogCapture.h"

namespace {
// Gives the largest absolute sample, or 0 for a clip without samples. A NaN sample is passed over,
// because std::max keeps m when the comparison is false, so finiteness needs a check of its own.
float Peak(const AudioClip& c) {
    float m = 0.f;
    for (float x : c.samples) m = std::max(m, std::fabs(x));
    return m;
}
}  // namespace

TEST(SynthClipsTest, EveryClipHasItsLengthAndIsAudibleAndInRange) {
    struct Case {
        const char* name;
        float seconds;
    };
    const Case cases[] = {
        {"Shot_Pistol", 0.4f}, {"Shot_Rifle", 0.5f}, {"Shot_Shotgun", 0.8f}, {"Shot_Sniper", 1.4f},
        {"Reload", 1.f},       {"Footstep_1", 0.2f}, {"Footstep_2", 0.2f},   {"Footstep_3", 0.2f},
        {"Footstep_4", 0.2f},  {"Pain_1", 0.45f},    {"Pain_2", 0.35f},      {"Pain_3", 0.55f},
        {"Death_1", 1.1f},     {"Death_2", 1.3f},    {"Bark_Enemy", 0.5f},   {"Bark_Reload", 0.7f},
        {"Bark_Hit", 0.35f},   {"Music_Loop", 16.f}, {"Music_Menu", 12.f},   {"UI_Click", 0.06f},
        {"Zone_Warning", 2.f}, {"Medkit", 1.6f},     {"Pickup", 0.22f},
    };
    // Catches a name that was added to the clip list without a row in this table. The loop below
    // covers the other direction.
    EXPECT_EQ(SynthClipNames().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = GetSynthClip(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3f);
        EXPECT_EQ(GetSynthClip(c.name), clip);  // cached
        bool finite = true;
        for (float x : clip->samples) finite = finite && std::isfinite(x);
        EXPECT_TRUE(finite);
        float peak = Peak(*clip);
        // An unknown name still gives a clip with that name, but a silent one. This lower bound
        // therefore also shows that the name is a real sound and not the fallback.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.f);
    }
}

TEST(SynthClipsTest, MusicIsQuietAndLoopsWithoutASeam) {
    for (const char* name : {"Music_Loop", "Music_Menu", "Zone_Warning"}) {
        SCOPED_TRACE(name);
        // The returned pointer is gone after this statement, so the reference relies on the cache
        // keeping the clip alive.
        const AudioClip& c = *GetSynthClip(name);
        // The jump across the seam is no larger than the clip's own largest step.
        float maxStep = 0.f;
        for (size_t i = 1; i < c.samples.size(); ++i)
            maxStep = std::max(maxStep, std::fabs(c.samples[i] - c.samples[i - 1]));
        // For example, if neighbouring samples differ by at most 0.05, a jump of 0.04 from the
        // last sample to the first passes and one of 0.2 fails.
        EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), maxStep);
    }
    EXPECT_LE(Peak(*GetSynthClip("Music_Loop")), 0.25f);
    // The relative limit becomes the stricter one when the rifle peaks below 0.5: at a peak of 0.4
    // the music must stay under 0.2.
    EXPECT_LT(Peak(*GetSynthClip("Music_Loop")), Peak(*GetSynthClip("Shot_Rifle")) * 0.5f);
}

TEST(SynthClipsTest, VariantsDiffer) {
    for (auto [a, b] : {std::pair{"Footstep_1", "Footstep_2"},
                        {"Footstep_3", "Footstep_4"},
                        {"Pain_1", "Pain_3"},
                        {"Death_1", "Death_2"},
                        {"Shot_Rifle", "Shot_Pistol"}}) {
        const AudioClip& x = *GetSynthClip(a);
        const AudioClip& y = *GetSynthClip(b);
        // The clips of a pair may differ in length, as Pain_1 (0.45 s) and Pain_3 (0.55 s) do, so
        // only the shared part is compared.
        size_t n = std::min(x.samples.size(), y.samples.size());
        double diff = 0;
        for (size_t i = 0; i < n; ++i) diff += std::fabs(x.samples[i] - y.samples[i]);
        // Dividing by n gives the mean difference per sample, so the threshold does not depend on
        // clip length.
        EXPECT_GT(diff / n, 1e-3) << a << " " << b;
    }
}

TEST(SynthClipsTest, AnUnknownNameLogsAndGivesAShortSilentClip) {
    // Must exist before the lookup, or the line it logs would be missed.
    LogCapture log;
    AudioClipPtr clip = GetSynthClip("Shot_Laser");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Shot_Laser");
    EXPECT_GT(clip->length(), 0.f);
    EXPECT_LE(clip->length(), 0.2f);
    EXPECT_EQ(Peak(*clip), 0.f);
    EXPECT_TRUE(log.Contains("'Shot_Laser'"));
}

// The sounds as a cache keeps them: read back whole or not at all.
TEST(SynthClipsTest, KeptSoundsReadBackWholeOrNotAtAll) {
    const std::vector<char> bytes = EncodeSynthClips();
    EXPECT_TRUE(SynthClipsAllMade());
    EXPECT_EQ(EncodeSynthClips(), bytes);
    std::string error;
    EXPECT_TRUE(DecodeSynthClips(bytes, error)) << error;
    // Taken after the successful decode, so the comparison at the end speaks for the refused
    // decodes alone.
    const AudioClipPtr loop = GetSynthClip("Music_Loop");

    // Has the same byte count as the good data, so a length check alone cannot refuse it.
    std::vector<char> renamed = bytes;
    renamed[4] = 'X';  // the first clip's name
    std::vector<char> stray = bytes;
    stray.push_back(0);
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"cut short", {bytes.begin(), bytes.end() - 1}},
        {"a stray byte", stray},
        {"another clip's name", renamed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message left by the previous case could satisfy the check below.
        error.clear();
        EXPECT_FALSE(DecodeSynthClips(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
    // Clips already made stay the ones callers hold.
    EXPECT_EQ(GetSynthClip("Music_Loop"), loop);
}
