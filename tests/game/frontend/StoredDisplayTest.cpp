// The display options in the profile: what is stored comes back and reaches the render
// settings; a stored value the options cannot take is one warning and its default.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "game/frontend/StoredDisplay.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A bad value falls back to its default and is not clamped to the nearest allowed one: a stored
// scale of 20 gives 100, not 50. Each option is judged by itself, so display mode 7 becomes
// windowed while its cap of 60 is kept.
TEST(StoredDisplayTest, StoredValuesComeBackAndOddOnesFallBackWithAWarning) {
    struct Case {
        const char* what;
        int mode, cap, scale;
        bool borderless;
        int wantCap, wantScale;
        // Compared with the number of all captured lines, so an unrelated log line would fail the
        // case too.
        size_t warnings;
    };
    const Case cases[] = {
        {"borderless at 144, 75 %", 1, 144, 75, true, 144, 75, 0},
        {"windowed, no cap, 50 %", 0, 0, 50, false, 0, 50, 0},
        {"a cap the page does not offer", 0, 90, 100, false, 0, 100, 1},
        {"a negative cap", 0, -5, 100, false, 0, 100, 1},
        {"an unknown display mode", 7, 60, 100, false, 60, 100, 1},
        {"render scale below 50 %", 1, 30, 20, true, 30, 100, 1},
        {"render scale above 100 %", 1, 30, 150, true, 30, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Runtime rt;
        PrefsSystem::Install(rt, dir.str());
        PlayerPrefs::SetInt("DisplayMode", c.mode);
        PlayerPrefs::SetInt("FrameRateCap", c.cap);
        PlayerPrefs::SetInt("RenderScale", c.scale);
        // Starts after the prefs are installed and written, so the count covers Load alone.
        LogCapture log;
        const DisplayOptions o = StoredDisplay::Load();
        EXPECT_EQ(o.borderless, c.borderless);
        EXPECT_EQ(o.frameRateCap, c.wantCap);
        EXPECT_EQ(o.renderScalePercent, c.wantScale);
        EXPECT_EQ(log.lines.size(), c.warnings);
        StoredDisplay::Apply(o);
        EXPECT_EQ(RenderSettings::current().fullscreen, c.borderless);
        EXPECT_EQ(RenderSettings::current().frameRateCap, c.wantCap);
        // The percentage becomes a factor, so 75 is applied as 0.75.
        EXPECT_FLOAT_EQ(RenderSettings::current().renderScale, c.wantScale / 100.f);
    }
}

// None of the three keys exists here. Missing values must give the defaults silently, unlike
// stored values that are out of range.
TEST(StoredDisplayTest, ANewProfileIsWindowedUncappedAtFullScale) {
    TempDir dir;
    Runtime rt;
    PrefsSystem::Install(rt, dir.str());
    LogCapture log;
    const DisplayOptions o = StoredDisplay::Load();
    EXPECT_FALSE(o.borderless);
    EXPECT_EQ(o.frameRateCap, 0);
    EXPECT_EQ(o.renderScalePercent, 100);
    EXPECT_TRUE(log.lines.empty());
}
