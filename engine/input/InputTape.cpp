/*
 * Writes, checks and replays a tape of the answers given to input reads, one JSON object per line:
 * a header, the frames from 0 on, and a closing line. InputRecorder gathers a frame's answers as
 * runs of equal values, and TakeChanges() hands over those that a player could not work out from
 * the control's last answer. ReadTape() accepts a whole, matching tape or returns an error without
 * frames. InputPlayer is given a frame by Load() and then answers reads from it, noting the first
 * point where the game reads differently from the recording.
 */
#include "engine/input/InputTape.h"

#include <bit>
#include <cmath>
#include <istream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

bool SameAnswer(float a, float b) {
    // Bit for bit: -0 and 0 steer the same code differently often enough to matter.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

std::string Dump(const Json& j) {
    // No indent keeps the object on a single line, which the line-based tape depends on. Invalid
    // UTF-8 is replaced, since the default handler would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads one frame's changes; empty when they are well formed, else what is wrong.
std::string ReadChanges(const Json& c, std::vector<ControlRuns>& out) {
    if (!c.is_object()) return "\"c\" must be an object of controls";
    for (auto it = c.begin(); it != c.end(); ++it) {
        const Json& runs = it.value();
        // The array alternates value and count: [0, 3, 1, 2] means three reads of 0 and then two
        // reads of 1.
        if (!runs.is_array() || runs.empty() || runs.size() % 2 != 0)
            return "control '" + it.key() + "' must hold value, count pairs";
        ControlRuns r;
        r.control = it.key();
        for (size_t i = 0; i < runs.size(); i += 2) {
            const Json& v = runs[i];
            const Json& n = runs[i + 1];
            if (!v.is_number() || !std::isfinite(v.get<double>()))
                return "control '" + it.key() + "' has a value that is not a finite number";
            // The unsigned test comes first, so negative numbers and fractions are out before the
            // conversion, and the upper limit makes the cast to 32 bits lossless. A count of 0 is
            // refused because InputPlayer::Read() takes a value before it counts, so such a run
            // would still give one answer.
            if (!n.is_number_unsigned() || n.get<uint64_t>() == 0 || n.get<uint64_t>() > UINT32_MAX)
                return "control '" + it.key() +
                       "' has a read count that is not a whole number "
                       "above 0";
            r.values.push_back(v.get<float>());
            r.counts.push_back((uint32_t)n.get<uint64_t>());
        }
        out.push_back(std::move(r));
    }
    return "";
}

std::string At(size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// Empty when the header line fits this game, else what is wrong.
std::string ReadHeader(const std::string& text, std::string_view gameVersion, TapeHeader& h) {
    // With exceptions off, broken text yields a discarded value, which is not an object and so is
    // caught by the first check below.
    Json j = Json::parse(text, nullptr, false);
    auto format = j.is_object() ? j.find("zonefall_replay") : j.end();
    if (!j.is_object() || format == j.end() || !format->is_number_integer())
        return "not a zonefall replay (its first line names no replay format)";
    h.format = format->get<int>();
    if (h.format != kTapeFormat)
        return "replay format " + std::to_string(h.format) + "; this game reads format " +
               std::to_string(kTapeFormat);
    auto game = j.find("game");
    if (game == j.end() || !game->is_string()) return "the header names no game version";
    h.game = game->get<std::string>();
    // The version must match exactly, because a replay holds only input and relies on the game
    // reacting to it as it did when recorded.
    if (h.game != gameVersion)
        return "recorded by zonefall " + h.game + "; this is zonefall " + std::string(gameVersion) +
               ", whose replay could differ";
    auto run = j.find("run");
    if (run == j.end() || !run->is_object()) return "the header has no \"run\" object";
    h.run = Dump(*run);
    return "";
}
}  // namespace

std::string TapeHeaderLine(const TapeHeader& header) {
    Json j;
    j["zonefall_replay"] = header.format;
    j["game"] = header.game;
    // Empty, unreadable or non-object run text ends up as {}, so the header line has the "run"
    // object that ReadHeader() insists on.
    Json run = Json::parse(header.run.empty() ? "{}" : header.run, nullptr, false);
    j["run"] = run.is_object() ? run : Json::object();
    return Dump(j);
}

std::string TapeFrameLine(const TapeFrame& frame) {
    Json j;
    j["f"] = frame.frame;
    j["now"] = frame.now;
    // A frame without changes carries no "c", and ReadTape() takes its absence as none.
    if (!frame.changes.empty()) {
        Json c = Json::object();
        for (const ControlRuns& r : frame.changes) {
            Json runs = Json::array();
            for (size_t i = 0; i < r.values.size(); ++i) {
                runs.push_back(r.values[i]);
                runs.push_back(r.counts[i]);
            }
            c[r.control] = std::move(runs);
        }
        j["c"] = std::move(c);
    }
    return Dump(j);
}

// The count is the number of the last frame, not of frame lines: frames 0 to 120 are 121 lines and
// close with 120.
std::string TapeEndLine(int64_t frames) {
    Json j;
    j["end"] = true;
    j["frames"] = frames;
    return Dump(j);
}

Tape ReadTape(std::istream& in, std::string_view gameVersion) {
    Tape tape;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Drops the frames read so far, so a caller can't replay part of a bad tape. The header stays
    // as far as it was read.
    auto refuse = [&tape](size_t line, const std::string& what) {
        tape.frames.clear();
        tape.error = At(line, what);
        return tape;
    };
    if (all.empty()) return refuse(1, "the file is empty; not a zonefall replay");
    size_t line = 0, from = 0;
    bool ended = false;
    // Lets the first frame have any finite clock reading.
    double lastNow = -INFINITY;
    while (from < all.size()) {
        ++line;
        size_t end = all.find('\n', from);
        // The closing line needs its newline too.
        if (end == std::string::npos)
            return refuse(line, "cut off in the middle of a line (the recording did not end)");
        std::string text = all.substr(from, end - from);
        from = end + 1;
        if (line == 1) {
            if (std::string why = ReadHeader(text, gameVersion, tape.header); !why.empty())
                return refuse(1, why);
            continue;
        }
        // Even a blank line after the closing one is refused.
        if (ended) return refuse(line, "text after the closing line");
        Json j = Json::parse(text, nullptr, false);
        if (!j.is_object()) return refuse(line, "not a JSON object");
        if (j.contains("end")) {
            auto frames = j.find("frames");
            // Frame 0 is not counted, so this is -1 while no frame has been read.
            const int64_t held = (int64_t)tape.frames.size() - 1;
            if (frames == j.end() || !frames->is_number_integer())
                return refuse(line, "the closing line has no frame count");
            if (frames->get<int64_t>() != held)
                return refuse(line, "the closing line counts " + Dump(*frames) +
                                        " frames but the tape holds " + std::to_string(held) +
                                        "; frames are missing");
            ended = true;
            continue;
        }
        TapeFrame frame;
        const int64_t expected = (int64_t)tape.frames.size();
        auto f = j.find("f");
        if (f == j.end() || !f->is_number_integer()) return refuse(line, "no frame number \"f\"");
        frame.frame = f->get<int64_t>();
        // Frames must run 0, 1, 2 without a gap or a repeat, so a frame's index in the vector is
        // also its number.
        if (frame.frame != expected)
            return refuse(line, "frame " + std::to_string(frame.frame) + " where frame " +
                                    std::to_string(expected) + " should be; the tape is not whole");
        auto now = j.find("now");
        if (now == j.end() || !now->is_number() || !std::isfinite(now->get<double>()))
            return refuse(line, "no clock reading \"now\"");
        frame.now = now->get<double>();
        // Two frames with the same reading are accepted; only a step back is refused.
        if (frame.now < lastNow) return refuse(line, "the clock goes back");
        lastNow = frame.now;
        if (auto c = j.find("c"); c != j.end())
            if (std::string why = ReadChanges(*c, frame.changes); !why.empty())
                return refuse(line, why);
        tape.frames.push_back(std::move(frame));
    }
    if (!ended)
        return refuse(line + 1, "the tape ends without its closing line; it was cut off after " +
                                    std::to_string(tape.frames.size()) + " lines of frames");
    // Still needed after the count check: a closing line that says -1 agrees with a tape of no
    // frames.
    if (tape.frames.empty()) return refuse(line, "the tape holds no frame");
    return tape;
}

float InputRecorder::Read(std::string_view control, float live) {
    auto it = index_.find(control);
    if (it == index_.end()) {
        it = index_.emplace(std::string(control), current_.size()).first;
        current_.push_back(ControlRuns{std::string(control), {}, {}});
    }
    // Taken after the push_back above, which may move the elements. Reads of 0, 0, 1 in one frame
    // leave values {0, 1} and counts {2, 1}.
    ControlRuns& r = current_[it->second];
    if (r.values.empty() || !SameAnswer(r.values.back(), live)) {
        r.values.push_back(live);
        r.counts.push_back(1);
    } else {
        ++r.counts.back();
    }
    return live;
}

// Call once at the end of each frame's reads, since it empties the frame's record.
std::vector<ControlRuns> InputRecorder::TakeChanges() {
    std::vector<ControlRuns> changes;
    for (ControlRuns& r : current_) {
        auto last = lastRead_.find(r.control);
        // A control is left out when it gave one value all frame and that equals its last answer,
        // however long ago that was. If it last gave 1, two reads of 1 are dropped, but 1 followed
        // by 0 is kept in full. Its read count is lost with it, so a replay doesn't check how
        // often an unchanged control is read.
        const bool asBefore = r.values.size() == 1 && last != lastRead_.end() &&
                              SameAnswer(last->second, r.values[0]);
        // Has to follow the comparison, which needs the old answer, and come before the move,
        // which empties r.
        lastRead_[r.control] = r.values.back();
        if (!asBefore) changes.push_back(std::move(r));
    }
    current_.clear();
    // The index holds positions in current_, so the two are cleared together.
    index_.clear();
    return changes;
}

void InputPlayer::Diverged(std::string_view control, const char* how) {
    // Later differences often follow from the first, so that one is kept.
    if (divergence_.empty())
        divergence_ = "frame " + std::to_string(frame_) + ": " + std::string(control) + " " + how;
}

// The cursors point into frame.changes, so the frame must stay alive and unmoved until the next
// Load() has checked them.
void InputPlayer::Load(const TapeFrame& frame) {
    // Runs before frame_ changes, so the message names the frame just played. With counts {2, 1},
    // two reads leave the cursor on run 1 with 0 used, which is too few; a third read uses it up.
    for (const auto& [control, c] : cursors_)
        if (c.run + 1 < c.runs->values.size() || c.used < c.runs->counts[c.run])
            Diverged(control, "was read fewer times than recorded");
    frame_ = frame.frame;
    cursors_.clear();
    for (const ControlRuns& r : frame.changes) cursors_[r.control] = Cursor{&r, 0, 0};
}

float InputPlayer::Read(std::string_view control, float live) {
    auto it = cursors_.find(control);
    if (it == cursors_.end()) {
        auto last = lastRead_.find(control);
        // No entry for this frame means the control was unchanged, which is how TakeChanges()
        // leaves it out, so the last answer stands for any number of reads.
        if (last != lastRead_.end()) return last->second;
        Diverged(control, "was read but never recorded");
        return live;
    }
    Cursor& c = it->second;
    const float value = c.runs->values[c.run];
    // Tested before this read is counted, so the read that uses up the last run is still fine and
    // the one after it is reported.
    if (c.run + 1 == c.runs->values.size() && c.used >= c.runs->counts[c.run])
        Diverged(control, "was read more times than recorded");
    // The last run answers every read past its count too.
    if (++c.used >= c.runs->counts[c.run] && c.run + 1 < c.runs->values.size()) {
        ++c.run;
        c.used = 0;
    }
    // Kept for the later frames in which the tape has no entry for this control.
    lastRead_[std::string(control)] = value;
    return value;
}
