/*
 * Builds an animator controller's graph in code and looks its parts up. Layers come first, then
 * their states, then the transitions that join those states, since each later step needs the index
 * or name of an earlier one. The Add calls append to the controller's lists and give back an index
 * or a reference for further setup. A bad state or transition request is logged and answered with
 * a scratch object instead of a null. Validate then checks the finished graph as a whole.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

int AnimatorController::AddParameter(std::string_view pname, AnimatorControllerParameterType type,
                                     float defaultValue) {
    // The hash is the parameter's identity. Adding a name again returns the first index and
    // ignores the new type and default.
    int hash = StringToHash(pname);
    if (int existing = FindParameter(hash); existing >= 0) return existing;
    AnimatorControllerParameter p;
    p.name = std::string(pname);
    p.nameHash = hash;
    p.type = type;
    p.defaultFloat = defaultValue;
    // One default fills all three forms, whatever the type: 2.7 gives float 2.7, int 2 (the
    // fraction is dropped) and bool true.
    p.defaultInt = (int)defaultValue;
    p.defaultBool = defaultValue != 0.f;
    parameters.push_back(std::move(p));
    int index = (int)parameters.size() - 1;
    // FindParameter searches only this list, so it must grow together with parameters; an entry
    // pushed onto parameters alone would not be found.
    parameterIndex_.emplace_back(hash, index);
    return index;
}

int AnimatorController::AddLayer(std::string_view lname, float defaultWeight, bool ikPass) {
    AnimatorControllerLayer l;
    l.name = std::string(lname);
    // The first layer gets full weight whatever the caller passes; defaultWeight counts from the
    // second layer on.
    l.defaultWeight = layers.empty() ? 1.f : defaultWeight;
    l.ikPass = ikPass;
    layers.push_back(std::move(l));
    return (int)layers.size() - 1;
}

AnimatorState& AnimatorController::AddState(int layer, std::string_view sname) {
    if (layer < 0 || layer >= (int)layers.size()) {
        Debug::LogError(fmt::format(
            "Animator controller '{}': state '{}' added to missing layer {}", name, sname, layer));
        // The caller can still fill in the returned state, but it belongs to no layer. It is reset
        // here so nothing set after an earlier failed call shows through.
        scratchState_ = AnimatorState{};
        return scratchState_;
    }
    AnimatorControllerLayer& l = layers[layer];
    if (FindState(layer, sname) >= 0) {
        Debug::LogError(fmt::format("Animator controller '{}': layer '{}' already has a state '{}'",
                                    name, l.name, sname));
        scratchState_ = AnimatorState{};
        return scratchState_;
    }
    AnimatorState s;
    s.name = std::string(sname);
    s.nameHash = StringToHash(sname);
    // With layer "Base" and state "Run", this hashes "Base.Run", so FindState accepts either the
    // short name or the full path.
    s.fullPathHash = StringToHash(l.name + "." + s.name);
    l.states.push_back(std::move(s));
    return l.states.back();
}

void AnimatorController::SetDefaultState(int layer, std::string_view sname) {
    // On failure the layer keeps the default state it had.
    int s = FindState(layer, sname);
    if (s < 0) {
        Debug::LogError(fmt::format("Animator controller '{}': default state '{}' not in layer {}",
                                    name, sname, layer));
        return;
    }
    layers[layer].defaultState = s;
}

AnimatorStateTransition& AnimatorController::AddTransition(int layer, int from, int to) {
    bool ok = layer >= 0 && layer < (int)layers.size();
    // A bad layer counts as having no states, which avoids indexing layers before the range
    // checks.
    int n = ok ? (int)layers[layer].states.size() : 0;
    // kAnyState is let through as a source but not as a destination, which must be a real state of
    // the same layer.
    if (!ok || to < 0 || to >= n || (from != kAnyState && (from < 0 || from >= n))) {
        Debug::LogError(
            fmt::format("Animator controller '{}': transition {} -> {} in layer {} names a "
                        "missing state",
                        name, from, to, layer));
        scratchTransition_ = AnimatorStateTransition{};
        return scratchTransition_;
    }
    AnimatorControllerLayer& l = layers[layer];
    AnimatorStateTransition t;
    t.destination = to;
    // An any-state transition is stored on the layer, others on their source state. Both lists
    // keep the order of the calls.
    auto& list = from == kAnyState ? l.anyStateTransitions : l.states[from].transitions;
    list.push_back(std::move(t));
    return list.back();
}

AnimatorStateTransition& AnimatorController::AddTransition(int layer, std::string_view from,
                                                           std::string_view to) {
    int f = FindState(layer, from), t = FindState(layer, to);
    if (f < 0 || t < 0) {
        Debug::LogError(
            fmt::format("Animator controller '{}': transition '{}' -> '{}' names a "
                        "missing state",
                        name, from, to));
        scratchTransition_ = AnimatorStateTransition{};
        return scratchTransition_;
    }
    return AddTransition(layer, f, t);
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int layer, std::string_view to) {
    int t = FindState(layer, to);
    if (t < 0) {
        Debug::LogError(
            fmt::format("Animator controller '{}': any-state transition to missing "
                        "state '{}'",
                        name, to));
        scratchTransition_ = AnimatorStateTransition{};
        return scratchTransition_;
    }
    return AddTransition(layer, kAnyState, t);
}

int AnimatorController::FindLayer(std::string_view lname) const {
    for (int i = 0; i < (int)layers.size(); ++i)
        if (layers[i].name == lname) return i;
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (const auto& [hash, index] : parameterIndex_)
        if (hash == nameHash) return index;
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= (int)layers.size()) return -1;
    const auto& states = layers[layer].states;
    // The first match in the order of adding wins.
    for (int i = 0; i < (int)states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return i;
    return -1;
}

bool AnimatorController::Validate() const {
    // Failures only clear this flag, so one run logs every problem found.
    bool ok = true;
    auto fail = [&](const std::string& what) {
        Debug::LogError(fmt::format("Animator controller '{}': {}", name, what));
        ok = false;
    };
    for (size_t li = 0; li < layers.size(); ++li) {
        const auto& l = layers[li];
        int n = (int)l.states.size();
        if (n == 0) fail(fmt::format("layer '{}' has no states", l.name));
        // Skipped for an empty layer, which has already been reported.
        if (n > 0 && (l.defaultState < 0 || l.defaultState >= n))
            fail(fmt::format("layer '{}' default state {} out of range", l.name, l.defaultState));
        auto check = [&](const AnimatorStateTransition& t, const std::string& from) {
            if (t.destination < 0 || t.destination >= n)
                fail(fmt::format("transition from '{}' to missing state {}", from, t.destination));
            // Such a transition would have nothing to decide when it is taken.
            if (t.conditions.empty() && !t.hasExitTime)
                fail(
                    fmt::format("transition from '{}' has neither conditions nor exit time", from));
            for (const auto& c : t.conditions)
                if (FindParameter(c.parameter) < 0)
                    fail(fmt::format("transition from '{}' tests an unknown parameter", from));
        };
        for (const auto& t : l.anyStateTransitions) check(t, "Any State");
        for (const auto& s : l.states)
            for (const auto& t : s.transitions) check(t, s.name);
    }
    return ok;
}
