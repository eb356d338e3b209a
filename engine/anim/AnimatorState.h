#pragma once
// Content data of one animator state and of the transitions out of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Which procedural pose a state shows on a humanoid rig.
enum class PoseFamily : uint8_t {
    None,        // leaves the bones alone
    Idle,        // standing, breathing
    Locomotion,  // gait driven by the animator's velocity
    Crouch,      // crouched stance; crouched gait when moving
    Jump,        // take-off and rise
    Fall,        // airborne, legs tucked
    Death,       // falls flat over about a second
    Hold,        // rifle held low (ready)
    Aim,         // rifle raised to the shoulder
    Shoot,       // aim with recoil
    Reload,      // left hand at the magazine
    Heal,        // hands at the chest
    Climb,       // vault: reach, pull up, swing over (follows normalised time)
    Dance,
    LookAround,  // head and chest turn left and right
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a parameter; all conditions of a transition must hold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // StringToHash of the parameter name
    float threshold = 0.f;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source's normalised time reaches
    // exitTime (each loop for a looping source when exitTime < 1).
    bool hasExitTime = false;
    float exitTime = 0.75f;
    // Blend length: seconds when hasFixedDuration, else a fraction of the source's length.
    float duration = 0.1f;
    bool hasFixedDuration = true;
    // Normalised time the destination starts at.
    float offset = 0.f;
    // Any-state transitions only: whether the destination may restart itself.
    bool canTransitionToSelf = false;

    // Condition builders (names are hashed).
    AnimatorStateTransition& If(std::string_view param);
    AnimatorStateTransition& IfNot(std::string_view param);
    AnimatorStateTransition& Greater(std::string_view param, float threshold);
    AnimatorStateTransition& Less(std::string_view param, float threshold);
    AnimatorStateTransition& Equals(std::string_view param, int value);
    AnimatorStateTransition& NotEqual(std::string_view param, int value);
    AnimatorStateTransition& ExitTime(float normalizedTime);
    AnimatorStateTransition& Duration(float value, bool fixed = true);
};

// A named message sent to the animator's object when the state's normalised time passes
// `time` (once per pass, and once per loop).
struct AnimationEvent {
    float time = 0.f;
    std::string functionName;
    MessageArg arg;
};

// Root-motion velocity of a state in the animator's local frame: forward (+Z) is
// forwardScale x the float `forwardParameter`, sideways (+X) sideScale x `sideParameter`,
// plus a constant part. A zero parameter hash means none.
struct RootMotionModel {
    int forwardParameter = 0;
    float forwardScale = 0.f;
    int sideParameter = 0;
    float sideScale = 0.f;
    Vector3 constant{0};
    bool active() const {
        return forwardParameter != 0 || sideParameter != 0 || constant != Vector3(0);
    }
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // StringToHash("<layer>.<state>")
    std::string tag;
    int tagHash = 0;
    float length = 1.f;  // seconds at speed 1
    bool loop = true;
    float speed = 1.f;
    PoseFamily pose = PoseFamily::None;
    // Curves over normalised time that drive the float parameter of the same name.
    std::vector<std::pair<int, AnimationCurve>> curves;
    std::vector<AnimationEvent> events;
    RootMotionModel rootMotion;
    std::vector<AnimatorStateTransition> transitions;

    // Builders for content: ctrl.AddState(layer, "rifle_idle").Length(1).Loop(true).
    AnimatorState& Length(float seconds);
    AnimatorState& Loop(bool loops);
    AnimatorState& Speed(float multiplier);
    AnimatorState& Pose(PoseFamily family);
    AnimatorState& Tag(std::string_view t);
    AnimatorState& Curve(std::string_view param, AnimationCurve curve);
    AnimatorState& Event(float normalizedTime, std::string_view function, MessageArg arg = {});
    AnimatorState& Velocity(std::string_view forwardParam, float forwardScale,
                            std::string_view sideParam = {}, float sideScale = 0.f);
};
