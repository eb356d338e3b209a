#pragma once
// The named virtual controls of one run: axes and buttons with their frame edges.
//
// Edge rule: a press or release reported while frame k is current (during frame k or
// between frame k and k + 1) reads as "down"/"up" in frame k + 1, the next frame that
// runs, and in no other frame; `held` changes at once. Every reader therefore sees each
// edge exactly once, whatever the order of components in the frame. The caller passes
// the frame in which the edge reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/input/ButtonEdges.h"
#include "engine/input/FrameSum.h"

// Hash that lets string-keyed maps be searched with a string_view.
struct StringViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringViewHash, std::equal_to<>>;

class ControlState {
  public:
    // Steady value plus the impulses meant for `frame`; 0 for an unknown axis.
    float Axis(std::string_view name, int64_t frame) const;
    bool Held(std::string_view name) const;
    bool Down(std::string_view name, int64_t frame) const;
    bool Up(std::string_view name, int64_t frame) const;

    // Steady axis value, kept until changed (sticks, keys).
    void SetAxis(std::string_view name, float value);
    // Steady value 0 and no pending impulses.
    void ZeroAxis(std::string_view name) { AxisRef(name) = AxisEntry{}; }
    // Movement read in edgeFrame only (mouse and touch-pad deltas); impulses add up.
    void AddImpulse(std::string_view name, float amount, int64_t edgeFrame);
    // A press: held at once, "down" in edgeFrame. Ignored while already held.
    void Press(std::string_view name, int64_t edgeFrame);
    // A release: not held at once, "up" in edgeFrame. Ignored while not held.
    void Release(std::string_view name, int64_t edgeFrame);

    bool HasAxis(std::string_view name) const { return axes_.find(name) != axes_.end(); }
    bool HasButton(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }
    // Makes a control known without giving it a value (AxisExists/ButtonExists read true).
    void RegisterAxis(std::string_view name) { AxisRef(name); }
    void RegisterButton(std::string_view name) { ButtonRef(name); }
    // Lets go of every button without an edge and zeroes every axis (the controls stay
    // known): for a scene change or a lost window focus, when the releases never come.
    void ReleaseAll();
    // Forgets every control.
    void Clear();

  private:
    struct AxisEntry {
        float value = 0.f;
        FrameSum<float> impulses;
    };
    using ButtonEntry = ButtonEdges;
    AxisEntry& AxisRef(std::string_view name);
    ButtonEntry& ButtonRef(std::string_view name);

    StringMap<AxisEntry> axes_;
    StringMap<ButtonEntry> buttons_;
};
