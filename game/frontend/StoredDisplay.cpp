/*
 * Moves the display options between three integer preferences and the current RenderSettings. Load
 * checks each value on its own, so one bad entry falls back to its default while the others are
 * kept. Apply guards its input again, since it can also be handed options that never went through
 * Load.
 */
#include "game/frontend/StoredDisplay.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"

DisplayOptions StoredDisplay::Load() {
    DisplayOptions o;
    const int mode = PlayerPrefs::GetInt("DisplayMode", 0);
    if (mode == 0 || mode == 1)
        o.borderless = mode == 1;
    else
        Debug::LogWarning("Stored display mode " + std::to_string(mode) +
                          " is not one the game has; windowed");
    const int cap = PlayerPrefs::GetInt("FrameRateCap", 0);
    // The table contains 0, so the default "no cap" passes without a warning, while a stored 45 is
    // reported and leaves the cap at 0.
    if (std::find(std::begin(kFrameRateCaps), std::end(kFrameRateCaps), cap) !=
        std::end(kFrameRateCaps))
        o.frameRateCap = cap;
    else
        Debug::LogWarning("Stored frame-rate cap " + std::to_string(cap) +
                          " is not one the game offers; unlimited");
    const int scale = PlayerPrefs::GetInt("RenderScale", 100);
    if (scale >= kRenderScaleMin && scale <= kRenderScaleMax)
        o.renderScalePercent = scale;
    else
        Debug::LogWarning("Stored render scale " + std::to_string(scale) +
                          " % is outside 50-100 %; 100 %");
    return o;
}

void StoredDisplay::Apply(const DisplayOptions& o) {
    RenderSettings& s = RenderSettings::current();
    s.fullscreen = o.borderless;
    s.frameRateCap = std::max(o.frameRateCap, 0);
    // Clamps to the nearest limit where Load falls back to 100: 40 becomes 0.5 here, and 75
    // becomes 0.75.
    s.renderScale = std::clamp(o.renderScalePercent, kRenderScaleMin, kRenderScaleMax) / 100.f;
}

void StoredDisplay::Save(const DisplayOptions& o) {
    PlayerPrefs::SetInt("DisplayMode", o.borderless ? 1 : 0);
    PlayerPrefs::SetInt("FrameRateCap", o.frameRateCap);
    PlayerPrefs::SetInt("RenderScale", o.renderScalePercent);
    PlayerPrefs::Save();
    Apply(o);
}
