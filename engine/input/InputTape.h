#pragma once
// The tape of a recorded run: per frame, the clock reading that frame ran on and every
// answer the game got from its controls, so that a replay feeds the simulation exactly
// what it consumed (not the devices). A control's answers within a frame are kept as runs
// of equal values in read order; a control left out of a frame answers as it last did.
//
// On disk, JSON lines: a header naming the tape format and the game version, one line
// per frame from frame 0 (the reads before the first frame) with no gap, and a closing
// line with the frame count, so that a cut-off tape is known.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlState.h"
#include "engine/input/InputTap.h"

inline constexpr int kTapeFormat = 1;

struct ControlRuns {
    std::string control;
    std::vector<float> values;     // one per run, in read order
    std::vector<uint32_t> counts;  // reads in each run
};

struct TapeFrame {
    int64_t frame = 0;
    double now = 0;  // the clock's reading for this frame (seconds)
    std::vector<ControlRuns> changes;
};

struct TapeHeader {
    int format = kTapeFormat;
    std::string game;  // the game version that recorded it
    std::string run;   // the run's settings: a JSON object the app reads
};

struct Tape {
    TapeHeader header;
    std::vector<TapeFrame> frames;
    std::string error;  // "line N: what is wrong"; empty when the whole tape reads
};

std::string TapeHeaderLine(const TapeHeader& header);
std::string TapeFrameLine(const TapeFrame& frame);
std::string TapeEndLine(int64_t frames);
// Reads a whole tape. Refused (error set, no frames) when the header's format or game
// version is not this one, a line is not what it should be, a frame is missing or
// repeated, or the closing line is missing or does not match.
Tape ReadTape(std::istream& in, std::string_view gameVersion);

// Notes every live answer and hands out, per frame, the controls whose answers differ
// from what a replay would give by itself.
class InputRecorder : public InputTap {
  public:
    float Read(std::string_view control, float live) override;
    // The frame's changes, in first-read order; starts the next frame.
    std::vector<ControlRuns> TakeChanges();

  private:
    std::vector<ControlRuns> current_;
    StringMap<size_t> index_;    // control -> its place in current_
    StringMap<float> lastRead_;  // the answer each control gave last
};

// Answers from the tape, frame by frame. A game that reads its controls otherwise than
// the recorded one did (more or fewer reads of a control, a control never recorded) has
// gone its own way: the first such place is kept, and the reads go on from the tape.
class InputPlayer : public InputTap {
  public:
    // The frame whose answers reads get from now on.
    void Load(const TapeFrame& frame);
    float Read(std::string_view control, float live) override;
    // Where the game first read otherwise than recorded; empty while it has not.
    const std::string& divergence() const { return divergence_; }

  private:
    void Diverged(std::string_view control, const char* how);
    int64_t frame_ = 0;
    std::string divergence_;
    struct Cursor {
        const ControlRuns* runs = nullptr;
        size_t run = 0;
        uint32_t used = 0;
    };
    StringMap<Cursor> cursors_;
    StringMap<float> lastRead_;
};
