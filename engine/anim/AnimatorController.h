#pragma once
// An animator controller: content data shared by every animator that runs it.
// Parameters are addressed by StringToHash of their names; each layer is a state machine
// with a default state, per-state transitions and any-state transitions.
//
//   auto c = std::make_shared<AnimatorController>("Bot");
//   c->AddFloat("Speed");
//   int base = c->AddLayer("Base Layer");
//   c->AddState(base, "Idle").Length(1).Pose(PoseFamily::Idle);
//   c->AddState(base, "Walk").Length(1).Pose(PoseFamily::Locomotion).Velocity("Speed", 1);
//   c->AddTransition(base, "Idle", "Walk").Greater("Speed", 0.1f).Duration(0.2f);
//
// References returned by the Add* builders stay valid until the next Add* call on the
// same layer; states and transitions are plain data afterwards.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Debug.h"

enum class AnimatorControllerParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.f;
    // OnAnimatorIK(layer) is called on the animator's object for this layer.
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController {
  public:
    static constexpr int kAnyState = -1;

    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}

    std::string name;

    // Returns the parameter's index; a repeated name keeps the first definition.
    int AddParameter(std::string_view name, AnimatorControllerParameterType type,
                     float defaultValue = 0.f);
    int AddFloat(std::string_view name, float defaultValue = 0.f) {
        return AddParameter(name, AnimatorControllerParameterType::Float, defaultValue);
    }
    int AddInt(std::string_view name, int defaultValue = 0) {
        return AddParameter(name, AnimatorControllerParameterType::Int, (float)defaultValue);
    }
    int AddBool(std::string_view name, bool defaultValue = false) {
        return AddParameter(name, AnimatorControllerParameterType::Bool, defaultValue ? 1.f : 0.f);
    }
    int AddTrigger(std::string_view name) {
        return AddParameter(name, AnimatorControllerParameterType::Trigger);
    }
    // Returns the layer index. The first layer is the base layer (weight 1 always).
    int AddLayer(std::string_view name, float defaultWeight = 1.f, bool ikPass = false);
    // A new state (length 1 s, looping, speed 1) in the layer; the first one is the
    // layer's default state. A repeated name or a missing layer logs an error and
    // returns a scratch state that belongs to no layer.
    AnimatorState& AddState(int layer, std::string_view name);
    // Makes the named state the layer's default one (logged when unknown).
    void SetDefaultState(int layer, std::string_view name);
    // From a state index, or kAnyState, to a state index.
    AnimatorStateTransition& AddTransition(int layer, int from, int to);
    // By state names; an unknown name logs an error and returns a scratch transition.
    AnimatorStateTransition& AddTransition(int layer, std::string_view from, std::string_view to);
    AnimatorStateTransition& AddAnyStateTransition(int layer, std::string_view to);
    AnimatorState& state(int layer, int index) { return layers[layer].states[index]; }
    const AnimatorState& state(int layer, int index) const { return layers[layer].states[index]; }

    // Index of the parameter with this hash, or -1.
    int FindParameter(int nameHash) const;
    // Index of the state with this short-name or full-path hash in the layer, or -1.
    int FindState(int layer, int hash) const;
    int FindState(int layer, std::string_view name) const {
        return FindState(layer, StringToHash(name));
    }
    // Index of the layer with this name, or -1.
    int FindLayer(std::string_view name) const;
    // Checks indices and parameter references; logs each problem. True when sound.
    bool Validate() const;

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

  private:
    // (name hash, index into parameters) in the order added: a controller has a handful of
    // parameters and every Get/Set looks one up, so a scan of packed pairs beats hashing.
    std::vector<std::pair<int, int>> parameterIndex_;
    // Returned for builder calls that name what does not exist, so content keeps going.
    AnimatorState scratchState_;
    AnimatorStateTransition scratchTransition_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;
