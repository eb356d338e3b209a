/*
 * Drives the owning InputSystem from script, either at once or from a timeline. Immediate calls go
 * through the owner's own event methods, while cues wait in two sorted lists, one by frame and one
 * by time. ApplyDue takes the due ones and writes them straight to the owner's controls and
 * devices, stamped with the current frame, so it has to run before that frame's reads.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

// Frame times are sums of frame lengths; a cue on a frame boundary must not slip a frame.
static constexpr double kTimeEpsilon = 1e-6;

void ScriptedInput::Press(std::string_view button) {
    owner_.SetButtonDown(button);
}
void ScriptedInput::Release(std::string_view button) {
    owner_.SetButtonUp(button);
}
void ScriptedInput::SetAxis(std::string_view axis, float value) {
    owner_.SetAxis(axis, value);
}
void ScriptedInput::Key(KeyCode key, bool down) {
    owner_.KeyEvent(key, down);
}

ScriptedInput::Cue& ScriptedInput::Cue::Press(std::string_view button) {
    s_.Add({frame_, time_, Action::Press, std::string(button)});
    return *this;
}
ScriptedInput::Cue& ScriptedInput::Cue::Release(std::string_view button) {
    s_.Add({frame_, time_, Action::Release, std::string(button)});
    return *this;
}
ScriptedInput::Cue& ScriptedInput::Cue::SetAxis(std::string_view axis, float value) {
    s_.Add({frame_, time_, Action::SetAxis, std::string(axis), KeyCode::None, value});
    return *this;
}
// The key state travels in the step's value, 1 for down and 0 for up; Apply turns it back with a
// test against 0.
ScriptedInput::Cue& ScriptedInput::Cue::Key(KeyCode key, bool down) {
    s_.Add({frame_, time_, Action::Key, {}, key, down ? 1.f : 0.f});
    return *this;
}

// AtTime stores frame -1, which sends its steps to the time list. The search starts at the first
// cue not yet applied: with frames 5 and 9 done, a cue for frame 3 goes in after them and still
// runs at the next ApplyDue. upper_bound puts equal moments after the existing ones, keeping
// insertion order.
void ScriptedInput::Add(Step step) {
    if (step.frame >= 0) {
        auto at = std::upper_bound(frameCues_.begin() + frameNext_, frameCues_.end(), step.frame,
                                   [](int64_t f, const Step& s) { return f < s.frame; });
        frameCues_.insert(at, std::move(step));
    } else {
        auto at = std::upper_bound(timeCues_.begin() + timeNext_, timeCues_.end(), step.time,
                                   [](double t, const Step& s) { return t < s.time; });
        timeCues_.insert(at, std::move(step));
    }
}

void ScriptedInput::Apply(const Step& step, int64_t edgeFrame) {
    switch (step.action) {
        case Action::Press:
            owner_.controls().Press(step.control, edgeFrame);
            break;
        case Action::Release:
            owner_.controls().Release(step.control, edgeFrame);
            break;
        case Action::SetAxis:
            owner_.controls().SetAxis(step.control, step.value);
            break;
        case Action::Key:
            owner_.devices().KeyEvent(step.key, step.value > 0.f, edgeFrame);
            break;
    }
}

// Overdue cues are caught up: one for frame 10 first seen in frame 12 applies then, with its edge
// in frame 12.
void ScriptedInput::ApplyDue(int64_t frame, double unscaledTime) {
    // Steps are copied out: applying one must not hold a reference into the list.
    while (frameNext_ < frameCues_.size() && frameCues_[frameNext_].frame <= frame) {
        Step s = frameCues_[frameNext_++];
        Apply(s, frame);
    }
    while (timeNext_ < timeCues_.size() &&
           timeCues_[timeNext_].time <= unscaledTime + kTimeEpsilon) {
        Step s = timeCues_[timeNext_++];
        Apply(s, frame);
    }
    Compact();
}

void ScriptedInput::Compact() {
    // Drop applied cues once they are the bulk of the list, so long scripts stay cheap.
    if (frameNext_ > 64 && frameNext_ * 2 > frameCues_.size()) {
        frameCues_.erase(frameCues_.begin(), frameCues_.begin() + frameNext_);
        frameNext_ = 0;
    }
    if (timeNext_ > 64 && timeNext_ * 2 > timeCues_.size()) {
        timeCues_.erase(timeCues_.begin(), timeCues_.begin() + timeNext_);
        timeNext_ = 0;
    }
}

// The indices must go back to 0 with the lists, as pending() and Add both count from them. Effects
// already applied stay: a button pressed by an earlier cue is not released.
void ScriptedInput::ClearTimeline() {
    frameCues_.clear();
    timeCues_.clear();
    frameNext_ = timeNext_ = 0;
}
