#pragma once
// Scripted input for tests and the autopilot: immediate calls, and a timeline of cues at
// frames or times.
//
//   auto& s = InputSystem::Install(rt)->scripted();
//   s.AtFrame(10).Press("Fire");              // GetButtonDown("Fire") in frame 10
//   s.AtFrame(12).Release("Fire");            // GetButtonUp("Fire") in frame 12
//   s.AtTime(1.5).SetAxis("Vertical", 1.f).Key(KeyCode::Escape, true);
//   s.Press("Jump");                          // immediate: down in the next frame
//
// A cue reads in the first frame whose number (or unscaled time since the run began) has
// reached it, so a cue also fires while the game is paused (time scale 0). A cue for a
// frame that has already begun reads in the next one. Within a frame, frame cues apply
// before time cues, each in the order they were added.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

class InputSystem;

class ScriptedInput {
  public:
    explicit ScriptedInput(InputSystem& owner) : owner_(owner) {}

    // Immediate calls: the same frame rule as VirtualInput (edges read in the next frame).
    void Press(std::string_view button);
    void Release(std::string_view button);
    void SetAxis(std::string_view axis, float value);
    // A physical key through the binding table (drives its controls and platform keys).
    void Key(KeyCode key, bool down);

    // Cues added to the timeline at one moment.
    class Cue {
      public:
        Cue& Press(std::string_view button);
        Cue& Release(std::string_view button);
        Cue& SetAxis(std::string_view axis, float value);
        Cue& Key(KeyCode key, bool down);

      private:
        friend class ScriptedInput;
        Cue(ScriptedInput& s, int64_t frame, double time) : s_(s), frame_(frame), time_(time) {}
        ScriptedInput& s_;
        int64_t frame_;
        double time_;
    };
    // Cues that read in frame `frame` (Time::frameCount).
    Cue AtFrame(int64_t frame) { return Cue(*this, frame, -1.0); }
    // Cues that read in the first frame at or after `seconds` of unscaled time.
    Cue AtTime(double seconds) { return Cue(*this, -1, seconds); }

    // Cues not applied yet.
    size_t pending() const {
        return (frameCues_.size() - frameNext_) + (timeCues_.size() - timeNext_);
    }
    // Drops the cues not applied yet.
    void ClearTimeline();

    // Applies the cues due in `frame` (at `unscaledTime`) so that they read in it.
    void ApplyDue(int64_t frame, double unscaledTime);

  private:
    enum class Action { Press, Release, SetAxis, Key };
    struct Step {
        int64_t frame;
        double time;
        Action action;
        std::string control;
        KeyCode key = KeyCode::None;
        float value = 0.f;
    };
    void Add(Step step);
    void Apply(const Step& step, int64_t edgeFrame);
    void Compact();

    InputSystem& owner_;
    // Each sorted by its moment, ties in insertion order; entries before *Next_ are done.
    std::vector<Step> frameCues_;
    std::vector<Step> timeCues_;
    size_t frameNext_ = 0;
    size_t timeNext_ = 0;
};
