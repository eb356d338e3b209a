/*
 * Finds the first unused file number at start, then waits in a sequence before requesting the
 * capture under that name.
 */
#include "game/tools/HiResScreenShots.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/render/ScreenCapture.h"

std::string HiResScreenShots::FilePath() const {
    return fileName + std::to_string(Number) + ".png";
}

void HiResScreenShots::Start() {
    // With an error code, exists does not throw; a failed check ends the search.
    std::error_code ec;
    while (Number < INT_MAX && std::filesystem::exists(FilePath(), ec)) ++Number;
    StartSequence(CaptureLater());
}

Sequence HiResScreenShots::CaptureLater() {
    co_await Wait(kDelay);
    ScreenCapture::CaptureScreenshot(FilePath(), Quility);
}
