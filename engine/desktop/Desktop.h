#pragma once
// The desktop front end: the game window with its renderer, audio device and input devices.
#include <cstdint>
#include <string>

class Runtime;

struct DesktopOptions {
    float seconds = 0;           // stop after this many seconds of unpaused time (<= 0: no limit)
    int64_t frames = 0;          // stop after this many frames (<= 0: no limit)
    std::string screenshotPath;  // PNG of the final frame when not empty
    int width = 1280, height = 720;
    bool fullscreen = false;
    // The player's own game-controller mappings (gamecontrollerdb.txt), added at start on
    // top of SDL's database; empty or missing: SDL's alone.
    std::string controllerMappingsFile;
};

// The frame rate the window loop sleeps to (-1: none): the game's target frame rate unless
// vertical sync paces the frames, and the player's cap (RenderSettings::frameRateCap, 0: none)
// over either.
int PacedFrameRate(bool vsync, int targetFrameRate, int playerCap);

// Opens the window (OpenGL 3.3 core), installs the render, audio-device and input-device
// hooks on rt and runs frames until the window closes, the game quits or a limit is reached.
// Returns the exit code: 0 on a normal end, 1 (with a log line) when no window could open,
// 2 (with a log line) when the screenshot could not be written.
int RunDesktop(Runtime& rt, const DesktopOptions& options);
