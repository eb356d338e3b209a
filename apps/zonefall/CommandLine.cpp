#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "InputScript.h"
#include "OutputFiles.h"
#include "Profile.h"
#include "Replay.h"
#include "engine/input/KeyBindings.h"

namespace {
// The flag values as typed: numbers are converted here rather than by CLI11, which takes
// nan, wraps unsigned values and cannot say which rule a value breaks.
struct RawValues {
    std::string seed, seconds, frames, fps, dummy, camera;
};

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    return err == std::errc() && end == text.data() + text.size();
}

bool ParseReal(const std::string& text, double& out) {
    return ParseWhole(text, out) && std::isfinite(out);
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "zonefall: %s\n", message.c_str());
    return 2;
}

std::string Got(const std::string& text) {
    return ", not '" + text + "'";
}

// -1 when every number is usable, else the exit code after the message.
int CheckNumbers(const RawValues& raw, bool headless, Options& o) {
    if (!raw.seed.empty() && !ParseWhole(raw.seed, o.seed))
        return Refuse("--seed must be a whole number from 0 to 18446744073709551615" +
                      Got(raw.seed));
    if (!raw.fps.empty()) {
        if (!headless)
            return Refuse(
                "--fps sets the frame rate of a --headless run; the window keeps time "
                "by the real clock");
        if (!ParseReal(raw.fps, o.fps) || o.fps < kMinFps || o.fps > kMaxFps)
            return Refuse(
                "--fps must be a frame rate from 3 to 1000 (a frame moves game time by "
                "at most 1/3 s)" +
                Got(raw.fps));
    }
    if (!raw.frames.empty() &&
        (!ParseWhole(raw.frames, o.frames) || o.frames < 1 || o.frames > kMaxRunFrames))
        return Refuse("--frames must be a whole number from 1 to " + std::to_string(kMaxRunFrames) +
                      Got(raw.frames));
    if (!raw.seconds.empty()) {
        if (!ParseReal(raw.seconds, o.seconds) || o.seconds <= 0)
            return Refuse("--seconds must be a number of seconds above 0" + Got(raw.seconds));
        // The window's frame rate is not known in advance: count it at the highest one.
        double fps = headless ? o.fps : kMaxFps;
        if (o.seconds * fps > (double)kMaxRunFrames)
            return Refuse("--seconds " + raw.seconds + " is more than " +
                          std::to_string(kMaxRunFrames) + " frames at " + std::to_string((int)fps) +
                          " fps");
    }
    return -1;
}

// -1 when --dummy is absent or reads as X,Z in the match scene, else the exit code.
int CheckDummy(const std::string& text, Options& o) {
    if (text.empty()) return -1;
    const size_t comma = text.find(',');
    if (comma == std::string::npos || !ParseReal(text.substr(0, comma), o.dummyX) ||
        !ParseReal(text.substr(comma + 1), o.dummyZ))
        return Refuse("--dummy must be two numbers X,Z (metres on the match map)" + Got(text));
    if (o.scene != 2) return Refuse("--dummy needs --scene 2, the match");
    o.dummy = true;
    return -1;
}

// -1 when --camera is absent or reads as five numbers X,Y,Z,YAW,PITCH, else the exit code.
int CheckCamera(const std::string& text, Options& o) {
    if (text.empty()) return -1;
    size_t from = 0;
    for (int k = 0; k < 5; ++k) {
        const size_t comma = k < 4 ? text.find(',', from) : text.size();
        if (comma == std::string::npos ||
            !ParseReal(text.substr(from, comma - from), o.cameraPose[k]) ||
            (k == 4 && comma != text.size()))
            return Refuse("--camera must be five numbers X,Y,Z,YAW,PITCH (metres, degrees)" +
                          Got(text));
        from = comma + 1;
    }
    o.camera = true;
    return -1;
}

// -1 when the flags fit the kind of run, else the exit code after the message.
int CheckRunKind(bool headless, const Options& o) {
    if (headless && !o.screenshot.empty())
        return Refuse("--screenshot needs the window; a --headless run draws nothing");
    if (!o.mapPng.empty() && (!headless || o.scene != 2))
        return Refuse("--map-png needs --headless and --scene 2");
    if (o.exitAfterMatch && !headless) return Refuse("--exit-after-match needs --headless");
    return -1;
}

// -1 when every output file can be written and none is the preferences store's own file,
// else the exit code after the message.
int CheckOutputFiles(const Options& o) {
    const std::pair<const char*, const std::string*> outputs[] = {{"--events", &o.events},
                                                                  {"--screenshot", &o.screenshot},
                                                                  {"--map-png", &o.mapPng},
                                                                  {"--record", &o.record}};
    std::vector<std::string> store = PrefsStoreFiles(o.profile);
    for (size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [flag, path] = outputs[i];
        if (path->empty()) continue;
        std::string prefix = std::string(flag) + " " + *path + ": ";
        for (const std::string& file : store)
            if (SameFile(*path, file))
                return Refuse(prefix + "that is the preferences store's file " + file +
                              "; writing there would destroy the profile");
        for (size_t j = 0; j < i; ++j)
            if (!outputs[j].second->empty() && SameFile(*path, *outputs[j].second))
                return Refuse(prefix + "the same file as " + outputs[j].first);
        if (std::string why = OutputFileProblem(*path); !why.empty()) return Refuse(prefix + why);
        // libpng removes the file of a failed write, which must never be a device.
        if (path != &o.events && path != &o.record && IsSpecialFile(*path))
            return Refuse(prefix + "a picture is written only to a regular file");
    }
    return -1;
}

// -1 when the --input file reads as a whole, else the exit code after the message.
int CheckInputFile(Options& o) {
    if (o.input.empty()) return -1;
    KeyBindings controls = KeyBindings::Default();
    o.inputScript = ReadInputScript(o.input, controls.AxisNames(), controls.ButtonNames());
    if (!o.inputScript.error.empty()) return Refuse("--input " + o.inputScript.error);
    return -1;
}
// -1 when there is no --replay or its tape can be played, else the exit code. The replayed
// run takes its settings from the tape, so flags that would change them are refused.
int CheckReplay(const CLI::App& app, bool headless, Options& o) {
    if (o.replay.empty()) return -1;
    if (!headless) return Refuse("--replay plays a recording --headless");
    for (const char* flag :
         {"--seed", "--scene", "--seconds", "--frames", "--fps", "--input", "--autoplay", "--dummy",
          "--camera", "--exit-after-match", "--record", "--profile"})
        if (app.count(flag) > 0)
            return Refuse(std::string(flag) +
                          " does not go with --replay: the replayed run's settings and its "
                          "length come from the recording");
    if (std::string why = LoadReplay(o.replay, o); !why.empty()) return Refuse(why);
    return -1;
}
}  // namespace

int ParseCommandLine(int argc, char** argv, bool windowBuilt, Options& o) {
    CLI::App app{"Zonefall: a last-one-standing shooter"};
    RawValues raw;
    app.add_flag("--headless", o.headless, "Run without a window on a simulated clock");
    app.add_option("--scene", o.scene, "Scene to start: 0 startup, 1 menu, 2 match")
        ->check(CLI::Range(0, 2));
    app.add_option("--seed", raw.seed, "Seed of the run's random source (0 to 2^64-1)");
    app.add_option("--seconds", raw.seconds, "Game seconds to run, then exit (above 0)");
    app.add_option("--frames", raw.frames, "Frames to run, then exit (1 to 2^31-1)");
    app.add_option("--fps", raw.fps, "Headless frame rate (3 to 1000, default 60)");
    app.add_option("--profile", o.profile, "Folder of the preferences store");
    app.add_option("--screenshot", o.screenshot, "Windowed: write a PNG of the last frame");
    app.add_option("--events", o.events, "Write the match events to FILE as JSON lines");
    app.add_option("--map-png", o.mapPng, "Headless, scene 2: write a top-down picture of the map");
    app.add_option("--input", o.input, "Play scripted control input from FILE (JSON lines)");
    app.add_option("--dummy", raw.dummy, "Scene 2: a target dummy on the ground at X,Z");
    app.add_option("--camera", raw.camera,
                   "Hold the main camera at X,Y,Z looking along YAW,PITCH (degrees)");
    app.add_flag("--autoplay", o.autoplay, "The player is driven by an autopilot");
    app.add_option("--record", o.record, "Record the run's clock and control reads to FILE");
    app.add_option("--replay", o.replay, "Headless: replay a --record FILE frame by frame");
    app.add_flag("--exit-after-match", o.exitAfterMatch,
                 "Headless: end the run 1 s after the match ends");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        return Refuse(e.what());
    }

    bool headless = o.headless || !windowBuilt;
    if (int rc = CheckNumbers(raw, headless, o); rc >= 0) return rc;
    if (int rc = CheckRunKind(headless, o); rc >= 0) return rc;
    if (int rc = CheckDummy(raw.dummy, o); rc >= 0) return rc;
    if (int rc = CheckCamera(raw.camera, o); rc >= 0) return rc;
    if (o.profile.empty()) o.profile = DefaultProfileFolder();
    if (int rc = CheckInputFile(o); rc >= 0) return rc;
    if (int rc = CheckReplay(app, headless, o); rc >= 0) return rc;
    return CheckOutputFiles(o);
}
