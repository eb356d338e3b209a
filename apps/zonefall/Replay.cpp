/*
 * Turns a run into a tape of clock readings and control changes, and turns such a tape back into a
 * run. When recording, the clock drives the tape: as a frame begins, the frame before it is
 * written out with the control changes collected since. When replaying, the clock moves the player
 * one recorded frame on, and time and control answers both come from that frame. Run settings and
 * profile keys travel as JSON in the header, which is checked in full before a replay starts. The
 * clock is wrapped first, Start comes before the first frame, and Finish comes last.
 */
#include "Replay.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "GameVersion.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/ProfileKeys.h"

namespace {
using Json = nlohmann::ordered_json;

// Keys read outside the profile table that still steer a match.
constexpr const char* kOtherKeys[] = {"DefaultSave"};

// The profile keys present in the store, as [key, kind, value] triples.
Json ProfileSnapshot() {
    Json keys = Json::array();
    // The kind is the index of the alternative held by the table's field: 0 int, 1 float, 2
    // string. A key absent from the store is left out, not written with a default.
    auto add = [&keys](const char* key, int kind) {
        if (!PlayerPrefs::HasKey(key)) return;
        if (kind == 0) keys.push_back({key, "int", PlayerPrefs::GetInt(key)});
        if (kind == 1) keys.push_back({key, "float", PlayerPrefs::GetFloat(key)});
        if (kind == 2) keys.push_back({key, "string", PlayerPrefs::GetString(key)});
    };
    for (const ProfileKey& k : ProfileKeys()) add(k.key, (int)k.field.index());
    for (const char* key : kOtherKeys) add(key, 0);
    return keys;
}

// Empty when every triple reads, else what is wrong.
std::string CheckProfile(const Json& keys) {
    if (!keys.is_array()) return "\"profile\" must be a list of [key, kind, value]";
    for (const Json& k : keys) {
        if (!k.is_array() || k.size() != 3 || !k[0].is_string() || !k[1].is_string())
            return "a \"profile\" entry is not [key, kind, value]";
        const std::string kind = k[1].get<std::string>();
        // An integer such as 1 also passes as a float. An unknown kind matches none of the three
        // and is refused, so ReplayPlayer::Start can convert the values without checking them
        // again.
        const bool fits = (kind == "int" && k[2].is_number_integer()) ||
                          (kind == "float" && k[2].is_number()) ||
                          (kind == "string" && k[2].is_string());
        if (!fits) return "the profile key " + k[0].get<std::string>() + " is not a " + kind;
    }
    return "";
}

// Needs exactly n numbers. On failure, out may already hold the leading ones.
bool ReadNumbers(const Json& j, double* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<double>();
    }
    return true;
}

// Takes the header's run settings into o; empty when they read, else what is wrong.
std::string ReadRun(const std::string& text, Options& o) {
    // Text that is not JSON gives a discarded value instead of an exception; find() on it returns
    // end(), so it is reported as a header with no seed.
    Json run = Json::parse(text, nullptr, false);
    auto seed = run.find("seed");
    auto scene = run.find("scene");
    auto autoplay = run.find("autoplay");
    if (seed == run.end() || !seed->is_number_unsigned()) return "the header has no seed";
    if (scene == run.end() || !scene->is_number_integer() || scene->get<int>() < 0 ||
        scene->get<int>() > 2)
        return "the header names no scene from 0 to 2";
    if (autoplay == run.end() || !autoplay->is_boolean())
        return "the header does not say whether the autopilot played";
    o.seed = seed->get<uint64_t>();
    o.scene = scene->get<int>();
    o.autoplay = autoplay->get<bool>();
    if (auto d = run.find("dummy"); d != run.end()) {
        double xz[2];
        if (!ReadNumbers(*d, xz, 2)) return "the header's dummy is not [x, z]";
        o.dummy = true;
        o.dummyX = xz[0];
        o.dummyZ = xz[1];
    }
    if (auto c = run.find("camera"); c != run.end()) {
        // The pose goes straight into o, but the camera flag is set only after all five numbers
        // have read.
        if (!ReadNumbers(*c, o.cameraPose, 5)) return "the header's camera is not five numbers";
        o.camera = true;
    }
    Json profile = run.contains("profile") ? run["profile"] : Json::array();
    if (std::string why = CheckProfile(profile); !why.empty()) return why;
    // Kept as text, which ReplayPlayer::Start parses again.
    o.replayProfile = profile.dump();
    return "";
}

// The recording clock says it is the real one when its source is, so that the window
// keeps its pacing; every reading it hands out is the one the tape keeps.
class RecordingClock : public RealClock {
  public:
    RecordingClock(std::unique_ptr<Clock> inner, ReplayRecorder& tape)
        : inner_(std::move(inner)), tape_(tape), now_(inner_->Now()) {}
    double Now() override { return now_; }
    void BeginFrame() override {
        inner_->BeginFrame();
        // The source is read once per frame, so all calls to Now() within a frame agree with the
        // number on the tape.
        now_ = inner_->Now();
        tape_.FrameBegins(now_);
    }
    double first() const { return now_; }

  private:
    std::unique_ptr<Clock> inner_;
    ReplayRecorder& tape_;
    double now_;
};

class ReplayClock : public Clock {
  public:
    explicit ReplayClock(ReplayPlayer& player) : player_(player) {}
    double Now() override { return player_.now(); }
    void BeginFrame() override { player_.NextFrame(); }

  private:
    ReplayPlayer& player_;
};
}  // namespace

std::string LoadReplay(const std::string& path, Options& o) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "--replay " + path + ": cannot be read: " + std::strerror(errno);
    Tape tape = ReadTape(in, kGameVersion);
    if (!tape.error.empty()) return "--replay " + path + ": " + tape.error;
    if (std::string why = ReadRun(tape.header.run, o); !why.empty())
        return "--replay " + path + ": line 1: " + why;
    // The tape is moved only here, because ReadRun still needs its header.
    o.replayTape = std::make_shared<Tape>(std::move(tape));
    return "";
}

ReplayRecorder::ReplayRecorder(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
}

ReplayRecorder::~ReplayRecorder() {
    if (file_) std::fclose(file_);
}

// The clock returned keeps a reference to this recorder, which must outlive it. Frame 0 takes the
// reading made at construction, before any frame begins.
std::unique_ptr<Clock> ReplayRecorder::WrapClock(std::unique_ptr<Clock> inner) {
    auto clock = std::make_unique<RecordingClock>(std::move(inner), *this);
    frame_.now = clock->first();
    return clock;
}

void ReplayRecorder::WriteLine(const std::string& line) {
    // After one failed write the rest is dropped, so the tape has no gap in its middle; Finish
    // reports the failure.
    if (!file_ || failed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fputc('\n', file_) == EOF)
        failed_ = true;
}

void ReplayRecorder::Start(Runtime& rt, const Options& o) {
    Json run;
    run["seed"] = o.seed;
    run["scene"] = o.scene;
    run["autoplay"] = o.autoplay;
    if (o.dummy) run["dummy"] = {o.dummyX, o.dummyZ};
    if (o.camera)
        run["camera"] = {o.cameraPose[0], o.cameraPose[1], o.cameraPose[2], o.cameraPose[3],
                         o.cameraPose[4]};
    // Taken now, so the header holds the values from before the first frame, not those the run
    // stores later.
    run["profile"] = ProfileSnapshot();
    TapeHeader header;
    header.game = kGameVersion;
    header.run = run.dump();
    WriteLine(TapeHeaderLine(header));
    InputSystem::Install(rt)->SetTap(&recorder_);
}

void ReplayRecorder::FrameBegins(double now) {
    // The changes belong to the frame that is ending, so they are taken and written before the
    // number and time move on to the new one.
    frame_.changes = recorder_.TakeChanges();
    WriteLine(TapeFrameLine(frame_));
    ++frame_.frame;
    frame_.now = now;
}

std::string ReplayRecorder::Finish() {
    // No further BeginFrame will flush the last frame, so it is written here. The end line carries
    // that frame's number.
    frame_.changes = recorder_.TakeChanges();
    WriteLine(TapeFrameLine(frame_));
    WriteLine(TapeEndLine(frame_.frame));
    if (!file_) return std::strerror(errno);
    // Buffered data may fail to reach the disk only at this point, so the result of closing counts
    // too. Clearing file_ keeps the destructor from closing it twice.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !closed) return std::string("write failed: ") + std::strerror(errno);
    return "";
}

std::unique_ptr<Clock> ReplayPlayer::MakeClock() {
    return std::make_unique<ReplayClock>(*this);
}

void ReplayPlayer::Start(Runtime& rt, const std::string& profile) {
    Json keys = Json::parse(profile, nullptr, false);
    if (keys.is_array()) {
        for (const Json& k : keys) {
            const std::string key = k[0].get<std::string>();
            const std::string kind = k[1].get<std::string>();
            if (kind == "int") PlayerPrefs::SetInt(key, k[2].get<int>());
            if (kind == "float") PlayerPrefs::SetFloat(key, k[2].get<float>());
            if (kind == "string") PlayerPrefs::SetString(key, k[2].get<std::string>());
        }
    }
    // Frame 0 must be loaded before the tap is set, so that the first control read already finds
    // its answers.
    player_.Load(tape_->frames[0]);
    InputSystem::Install(rt)->SetTap(&player_);
}

void ReplayPlayer::NextFrame() {
    // Past the last frame the player stays put, and now() repeats the final reading.
    if (done()) return;
    ++frame_;
    player_.Load(tape_->frames[frame_]);
}

std::string ReplayPlayer::divergence() const {
    // Frames the recording had but the game did not run count as well.
    if (player_.divergence().empty() && !done())
        return "the run ended at frame " + std::to_string(frame_) + " of " +
               std::to_string(frames());
    return player_.divergence();
}
