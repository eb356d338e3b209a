/*
 * These builders fill in a transition or a state one property at a time, each returning the object
 * it was called on so calls can be chained. Names are turned into hashes here, so what is stored
 * for later matching is the hash. Conditions, curves and events are appended and so accumulate
 * over repeated calls, while the other setters overwrite the earlier value.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/core/Debug.h"

namespace {
AnimatorStateTransition& Add(AnimatorStateTransition& t, AnimatorConditionMode mode,
                             std::string_view param, float threshold) {
    // If("Armed").Greater("Speed", 0.1f) leaves two entries, and both must hold for the
    // transition.
    t.conditions.push_back({mode, StringToHash(param), threshold});
    return t;
}
}  // namespace

AnimatorStateTransition& AnimatorStateTransition::If(std::string_view p) {
    return Add(*this, AnimatorConditionMode::If, p, 0.f);
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string_view p) {
    return Add(*this, AnimatorConditionMode::IfNot, p, 0.f);
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string_view p, float t) {
    return Add(*this, AnimatorConditionMode::Greater, p, t);
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string_view p, float t) {
    return Add(*this, AnimatorConditionMode::Less, p, t);
}
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string_view p, int v) {
    // The integer shares the float threshold field, which is exact for magnitudes up to
    // 16,777,216.
    return Add(*this, AnimatorConditionMode::Equals, p, (float)v);
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string_view p, int v) {
    return Add(*this, AnimatorConditionMode::NotEqual, p, (float)v);
}
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
// For a source of length 2, a value of 0.2 blends for 0.2 s when fixed, and for 0.4 s when not.
AnimatorStateTransition& AnimatorStateTransition::Duration(float value, bool fixed) {
    duration = value;
    hasFixedDuration = fixed;
    return *this;
}

AnimatorState& AnimatorState::Length(float seconds) {
    length = seconds;
    return *this;
}
AnimatorState& AnimatorState::Loop(bool loops) {
    loop = loops;
    return *this;
}
AnimatorState& AnimatorState::Speed(float multiplier) {
    speed = multiplier;
    return *this;
}
AnimatorState& AnimatorState::Pose(PoseFamily family) {
    pose = family;
    return *this;
}
AnimatorState& AnimatorState::Tag(std::string_view t) {
    tag = std::string(t);
    tagHash = StringToHash(t);
    return *this;
}
AnimatorState& AnimatorState::Curve(std::string_view param, AnimationCurve curve) {
    curves.emplace_back(StringToHash(param), std::move(curve));
    return *this;
}
AnimatorState& AnimatorState::Event(float normalizedTime, std::string_view function,
                                    MessageArg arg) {
    events.push_back({normalizedTime, std::string(function), std::move(arg)});
    return *this;
}
AnimatorState& AnimatorState::Velocity(std::string_view forwardParam, float forwardScale,
                                       std::string_view sideParam, float sideScale) {
    // An empty name is stored as 0 directly, the value RootMotionModel reads as no parameter,
    // instead of relying on what hashing an empty string gives.
    rootMotion.forwardParameter = forwardParam.empty() ? 0 : StringToHash(forwardParam);
    rootMotion.forwardScale = forwardScale;
    rootMotion.sideParameter = sideParam.empty() ? 0 : StringToHash(sideParam);
    rootMotion.sideScale = sideScale;
    return *this;
}
