/*
 * Looks up renderer settings in a fixed table by quality level, clamping the index: -1 gives the
 * first row and 9 the last.
 */
#include "engine/desktop/detail/QualityLevels.h"

namespace {
constexpr QualityProfile kLevels[] = {
    {0.5f, 0.5f, 0.015f, 0, false},  // 0 very low
    {0.75f, 0.7f, 0.006f, 0, true},  // 1 low
    {1.f, 0.85f, 0.002f, 0, true},   // 2 medium
    {1.f, 1.f, 0.f, 0, true},        // 3 high
    {1.f, 1.f, 0.f, 4, true},        // 4 very high
    {1.5f, 1.f, 0.f, 4, true},       // 5 ultra
};
// Taken from the table, so a new row moves the upper clamp with it.
constexpr int kCount = (int)(sizeof kLevels / sizeof kLevels[0]);
}  // namespace

const QualityProfile& QualityProfileOf(int level) {
    return kLevels[level < 0 ? 0 : (level >= kCount ? kCount - 1 : level)];
}
