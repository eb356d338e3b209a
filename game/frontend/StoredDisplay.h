#pragma once
// The player's display options in the profile ("DisplayMode" 0 windowed, 1 borderless
// fullscreen; "FrameRateCap" one of kFrameRateCaps, 0 for none; "RenderScale" 50..100 %),
// applied to the run's RenderSettings at once.
struct DisplayOptions {
    bool borderless = false;
    int frameRateCap = 0;
    int renderScalePercent = 100;
};

namespace StoredDisplay {
inline constexpr int kFrameRateCaps[] = {30, 60, 120, 144, 0};  // 0: unlimited
inline constexpr int kRenderScaleMin = 50, kRenderScaleMax = 100;
// The stored options; a stored value the options cannot take is one warning and its
// default.
DisplayOptions Load();
void Apply(const DisplayOptions& options);
// Stores the options (flushed with the next save) and applies them.
void Save(const DisplayOptions& options);
}  // namespace StoredDisplay
