#pragma once
// Replays: --record FILE writes the tape of a run (windowed or headless) as it runs, and
// --headless --replay FILE plays one back, frame by frame, so that the simulation consumes
// exactly what it consumed when recorded: the clock's reading of each frame and the answer
// of every control read (see InputTape), never the devices. The tape's header carries the
// run's settings (seed, scene, autopilot, target dummy, held camera) and the profile keys
// the game reads, so a replay runs on a memory-only copy of the recorded profile and never
// touches the player's own.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/InputTape.h"

class Runtime;
struct Options;

// Reads a --replay tape whole and takes its run settings into o; empty when it can be
// played, else the message (naming the file and line) for exit code 2.
std::string LoadReplay(const std::string& path, Options& o);

class ReplayRecorder {
  public:
    // Opens path for writing; ok() says whether it could.
    explicit ReplayRecorder(const std::string& path);
    ~ReplayRecorder();
    bool ok() const { return file_ != nullptr; }
    // The clock the run must use: inner's readings, each one written to the tape.
    std::unique_ptr<Clock> WrapClock(std::unique_ptr<Clock> inner);
    // Writes the header (after the profile is installed) and taps every control read.
    void Start(Runtime& rt, const Options& o);
    // Called by the clock as each frame begins: the frame before it goes to the tape.
    void FrameBegins(double now);
    // Writes the last frame and the closing line; empty when the whole tape is on disk.
    std::string Finish();

  private:
    void WriteLine(const std::string& line);
    std::FILE* file_ = nullptr;
    std::string path_;
    InputRecorder recorder_;
    TapeFrame frame_;  // the frame being recorded
    bool failed_ = false;
};

class ReplayPlayer {
  public:
    explicit ReplayPlayer(std::shared_ptr<const Tape> tape) : tape_(std::move(tape)) {}
    // The clock the replay runs on: the recorded readings, one frame after another.
    std::unique_ptr<Clock> MakeClock();
    // Fills the memory-only profile with the recorded keys and answers every control read
    // from the tape (frame 0: the reads before the first frame).
    void Start(Runtime& rt, const std::string& profile);
    // Moves to the next recorded frame; called by the clock as a frame begins.
    void NextFrame();
    double now() const { return tape_->frames[frame_].now; }
    // Every recorded frame has run.
    bool done() const { return frame_ + 1 >= tape_->frames.size(); }
    size_t frames() const { return tape_->frames.size() - 1; }
    // Where the game first read its controls otherwise than recorded; empty when it never
    // did, as in every faithful replay.
    std::string divergence() const;

  private:
    std::shared_ptr<const Tape> tape_;
    InputPlayer player_;
    size_t frame_ = 0;
};
