#pragma once
// The command line of zonefall: flags parsed by CLI11, then every value and output file
// checked before the run, so that a run never starts on something it cannot honour.
#include <cstdint>
#include <memory>
#include <string>

#include "InputScript.h"
#include "engine/input/InputTape.h"

struct Options {
    bool headless = false;
    int scene = 0;
    uint64_t seed = 1;
    double seconds = -1;  // game seconds to run (windowed: unpaused seconds); < 0 when not given
    int64_t frames = -1;  // frames to run; < 0 when not given
    double fps = 60;      // headless frame rate
    std::string profile;  // folder of the preferences store, never empty after parsing
    std::string screenshot;
    std::string events;
    std::string mapPng;
    std::string input;  // --input file; its cues, read and checked, are in inputScript
    InputScript inputScript;
    bool dummy = false;  // --dummy X,Z: a target dummy on the ground of the match map
    double dummyX = 0, dummyZ = 0;
    // --camera X,Y,Z,YAW,PITCH: the main camera held at a pose (pictures of the scene).
    bool camera = false;
    double cameraPose[5] = {0, 0, 0, 0, 0};
    // Headless: end the run 1 s of game time after the match's end.
    bool exitAfterMatch = false;
    // The player is driven by the autopilot in every match of the run.
    bool autoplay = false;
    // --record FILE: the run's tape (clock readings and control reads) for a replay.
    std::string record;
    // --replay FILE, read whole and checked: the run's settings above come from its header,
    // and replayProfile (a JSON list of [key, kind, value]) fills a memory-only profile.
    std::string replay;
    std::shared_ptr<const Tape> replayTape;
    std::string replayProfile;
};

// A headless --exit-after-match run without --seconds or --frames stops here at the latest.
inline constexpr double kMatchRunLimitSeconds = 3600;

// The most frames a run can count: the engine's frame counter is a 32-bit int.
inline constexpr int64_t kMaxRunFrames = 2147483647;
// A frame advances game time by at most 1/3 s, so below 3 fps game time would fall behind
// the frames and a run would take more frames than --seconds asks for.
inline constexpr double kMinFps = 3;
inline constexpr double kMaxFps = 1000;

// Parses and checks argv into o; windowBuilt says whether the desktop front end is built in
// (without it every run is headless). Returns -1 to go on with the run, otherwise the exit
// code: 0 after --help, 2 after one message on stderr naming the flag and what is wrong.
int ParseCommandLine(int argc, char** argv, bool windowBuilt, Options& o);
