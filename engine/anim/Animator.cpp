/*
 * Runs one state machine per controller layer and turns the result into parameter values, root
 * motion, a bone pose and event messages. Accessors bind to the assigned controller on demand,
 * then work on per-animator copies of parameters and layer state. RunAnimationPass advances the
 * layers, picks transitions, writes curves, moves the object, poses it and sends events last.
 * RunIKPass lets other components set goals, bends the limbs toward them and clears the weights.
 * Frames without a fresh pose put back the last kept one.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneIK.h"

using PT = AnimatorControllerParameterType;

namespace {
// Lower bound for a state's length, so that a zero-length state does not divide by zero in
// AdvanceState.
constexpr float kMinLength = 1e-3f;
// Exit-time test over this frame's advance from prev to cur (normalised times).
bool ReachedExitTime(float prev, float cur, float exit, bool loop) {
    // Here the total time counts, so an exit of 2 on a looping state means after two full passes.
    if (!loop || exit >= 1.f) return cur >= exit;
    // Exit times below 1 are tested within the current loop: with exit 0.75, a time of 2.8 has the
    // fraction 0.8 and passes.
    if (cur - std::floor(cur) >= exit) return true;
    // With exit 0.75, a step from 1.7 to 2.1 has the fraction 0.1, but 1.7 < 2 - 1 + 0.75, so the
    // point at 1.75 was crossed.
    return prev < std::floor(cur) - 1.f + exit;  // stepped over last loop's exit point
}
}  // namespace

// Copies the settings and the bone table only. Parameter values, layer states and the binding are
// not taken from the source.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      runtimeAnimatorController(o.runtimeAnimatorController),
      applyRootMotion(o.applyRootMotion),
      speed(o.speed),
      bones_(o.bones_),
      bonesSearched_(o.bonesSearched_) {}

void Animator::OnEnable() {
    AnimationSystem::Install(Runtime::current())->Add(this);
}

void Animator::OnDisable() {
    // Uses GetSystem, not Install, so that disabling does not create the system just to leave it.
    if (auto* sys = Runtime::current().GetSystem<AnimationSystem>()) sys->Remove(this);
    localVelocity_ = Vector3(0);
}

// ---------------------------------------------------------------- binding

bool Animator::EnsureBound() const {
    // Comparing pointers catches a controller swapped through the public field at the next use.
    // The cast is there because const getters also bind.
    if (bound_ != runtimeAnimatorController.get()) const_cast<Animator*>(this)->Bind();
    return bound_ != nullptr;
}

void Animator::Bind() {
    // Sharing ownership keeps bound_ valid after the public field is reassigned, until the next
    // Bind. It also keeps a new controller from reusing the old address and passing for the same
    // one.
    boundHold_ = runtimeAnimatorController;
    bound_ = boundHold_.get();
    // params_ and layers_ run parallel to the controller's lists, so one index serves both. A swap
    // therefore drops all current values and states.
    params_.clear();
    layers_.clear();
    localVelocity_ = Vector3(0);
    if (!bound_) return;
    for (const auto& p : bound_->parameters) {
        ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its default says, so no transition fires from binding
        // alone.
        v.b = p.type == PT::Trigger ? false : p.defaultBool;
        params_.push_back(v);
    }
    for (const auto& l : bound_->layers) {
        LayerRuntime L;
        L.weight = l.defaultWeight;
        layers_.push_back(L);
    }
}

void Animator::WarnOnce(int key, std::string_view message) const {
    // The key alone decides. A missing parameter and a later type mismatch on the same id share a
    // key, so only the first is logged.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning(fmt::format("Animator '{}': {}", gameObject() ? name() : "", message));
}

int Animator::Param(int id, PT type) const {
    // Taken and cleared before any return, so that a name left for this lookup cannot label a
    // later one made by id.
    std::string_view name = lastName_;
    lastName_ = {};
    if (!EnsureBound()) {
        WarnOnce(0, "no controller");
        return -1;
    }
    int i = bound_->FindParameter(id);
    if (i < 0) {
        // The name is used only if it hashes to the id asked for; otherwise the message shows the
        // number.
        bool named = !name.empty() && StringToHash(name) == id;
        WarnOnce(id, named ? fmt::format("parameter '{}' does not exist", name)
                           : fmt::format("parameter {} does not exist", id));
        return -1;
    }
    PT actual = bound_->parameters[i].type;
    // Bools and triggers read and write alike.
    bool isFlag = [](PT t) { return t == PT::Bool || t == PT::Trigger; }(actual);
    bool ok = actual == type || (isFlag && (type == PT::Bool || type == PT::Trigger));
    if (!ok) {
        WarnOnce(id, fmt::format("parameter '{}' is of another type", bound_->parameters[i].name));
        return -1;
    }
    return i;
}

bool Animator::HasParameter(int id) const {
    return EnsureBound() && bound_->FindParameter(id) >= 0;
}

// ---------------------------------------------------------------- parameters

void Animator::SetFloat(int id, float value) {
    if (int i = Param(id, PT::Float); i >= 0) {
        params_[i].f = value;
        // Drops the speed left from damping, so the next damped call starts from rest.
        params_[i].dampVelocity = 0.f;
    }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    int i = Param(id, PT::Float);
    if (i < 0) return;
    ParamValue& p = params_[i];
    if (dampTime <= 0.f) {
        p.f = value;
        p.dampVelocity = 0.f;
        return;
    }
    // SmoothDamp keeps its speed in dampVelocity from call to call, so the value closes in on the
    // target over repeated calls.
    p.f = Mathf::SmoothDamp(p.f, value, p.dampVelocity, dampTime, deltaTime);
}

float Animator::GetFloat(int id) const {
    int i = Param(id, PT::Float);
    return i >= 0 ? params_[i].f : 0.f;
}

void Animator::SetInteger(int id, int value) {
    if (int i = Param(id, PT::Int); i >= 0) params_[i].i = value;
}

int Animator::GetInteger(int id) const {
    int i = Param(id, PT::Int);
    return i >= 0 ? params_[i].i : 0;
}

void Animator::SetBool(int id, bool value) {
    if (int i = Param(id, PT::Bool); i >= 0) params_[i].b = value;
}

bool Animator::GetBool(int id) const {
    int i = Param(id, PT::Bool);
    return i >= 0 && params_[i].b;
}

void Animator::SetTrigger(int id) {
    if (int i = Param(id, PT::Trigger); i >= 0) params_[i].b = true;
}

void Animator::ResetTrigger(int id) {
    if (int i = Param(id, PT::Trigger); i >= 0) params_[i].b = false;
}

// ---------------------------------------------------------------- layers and states

int Animator::layerCount() const {
    return EnsureBound() ? (int)layers_.size() : 0;
}

bool Animator::LayerOk(int layer) const {
    // Binds as a side effect, so after a true result callers may index layers_ and bound_->layers
    // directly.
    if (EnsureBound() && layer >= 0 && layer < (int)layers_.size()) return true;
    WarnOnce(0x4c000000 ^ layer, fmt::format("layer {} does not exist", layer));
    return false;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    // Covers the next state outside a fade, where the index is negative: the caller gets a default
    // info.
    if (state < 0) return info;
    const AnimatorState& s = bound_->layers[layer].states[state];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = time;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    info.valid = true;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!LayerOk(layer)) return {};
    const LayerRuntime& L = layers_[layer];
    if (L.current < 0) {
        // Not yet advanced: the layer sits at the start of its default state.
        const auto& l = bound_->layers[layer];
        return l.states.empty() ? AnimatorStateInfo{} : Info(layer, l.defaultState, 0.f);
    }
    return Info(layer, L.current, L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!LayerOk(layer)) return {};
    const LayerRuntime& L = layers_[layer];
    return Info(layer, L.next, L.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return LayerOk(layer) && layers_[layer].next >= 0;
}

float Animator::GetTransitionProgress(int layer) const {
    if (!LayerOk(layer)) return 0.f;
    const LayerRuntime& L = layers_[layer];
    // Also keeps the division below from a zero duration. An elapsed 0.1 s of 0.25 s gives 0.4.
    if (L.next < 0 || L.transitionDuration <= 0.f) return 0.f;
    return Mathf::Clamp01(L.transitionElapsed / L.transitionDuration);
}

PoseFamily Animator::GetStatePose(int layer, bool next) const {
    if (!LayerOk(layer)) return PoseFamily::None;
    const LayerRuntime& L = layers_[layer];
    const auto& states = bound_->layers[layer].states;
    // Before the first pass current is negative, so the default state stands in. The range check
    // below covers a layer without states.
    int s = next ? L.next : (L.current >= 0 ? L.current : bound_->layers[layer].defaultState);
    return s >= 0 && s < (int)states.size() ? states[s].pose : PoseFamily::None;
}

float Animator::GetLayerWeight(int layer) const {
    return LayerOk(layer) ? layers_[layer].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerOk(layer)) layers_[layer].weight = Mathf::Clamp01(weight);
}

int Animator::FindStateLayer(int stateHash, int& layer) const {
    if (!EnsureBound()) return -1;
    // layer is both input and output: a given layer is searched alone, while a negative one makes
    // the loop take the first layer with a match and write it back for the caller.
    if (layer >= 0) return bound_->FindState(layer, stateHash);
    for (int l = 0; l < (int)bound_->layers.size(); ++l) {
        int s = bound_->FindState(l, stateHash);
        if (s >= 0) {
            layer = l;
            return s;
        }
    }
    return -1;
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
    int s = FindStateLayer(StringToHash(stateName), layer);
    if (s < 0) {
        WarnOnce(StringToHash(stateName),
                 fmt::format("CrossFade: state '{}' could not be found", stateName));
        return;
    }
    // layer now holds the layer found, so the second lookup searches that one and not all of them.
    CrossFade(bound_->layers[layer].states[s].nameHash, duration, layer, offset);
}

void Animator::CrossFade(int stateHash, float duration, int layer, float offset) {
    int s = FindStateLayer(stateHash, layer);
    if (s < 0) {
        WarnOnce(stateHash, fmt::format("CrossFade: state {} could not be found", stateHash));
        return;
    }
    LayerRuntime& L = layers_[layer];
    // A fade needs a source, so a layer that has not run yet first enters its default state.
    if (L.current < 0) EnterState(L, bound_->layers[layer].defaultState, 0.f);
    // Fading out of a fade: the state that already dominates becomes the source.
    if (L.next >= 0 && GetTransitionProgress(layer) >= 0.5f)
        EnterState(L, L.next, L.nextTime, false);
    // A fade less than half done loses its destination here, and the new one starts from the old
    // source. At 0.6 the destination has just become the source; at 0.3 it is dropped.
    L.next = -1;
    // duration is a fraction of the source state's length: 0.25 of a 2 s state fades for 0.5 s.
    // Read after the step above, which may have changed the source.
    float sourceLength = bound_->layers[layer].states[L.current].length;
    StartTransition(layer, s, std::max(0.f, duration) * sourceLength, offset);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int s = FindStateLayer(StringToHash(stateName), layer);
    if (s < 0) {
        WarnOnce(StringToHash(stateName),
                 fmt::format("Play: state '{}' could not be found", stateName));
        return;
    }
    // Jumps without a blend and cancels any fade. Playing the current state again restarts it at
    // normalizedTime.
    EnterState(layers_[layer], s, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int s = FindStateLayer(stateHash, layer);
    if (s < 0) {
        WarnOnce(stateHash, fmt::format("Play: state {} could not be found", stateHash));
        return;
    }
    EnterState(layers_[layer], s, normalizedTime);
}

// ---------------------------------------------------------------- the pass

void Animator::EnterState(LayerRuntime& L, int state, float normalizedTime, bool fresh) {
    L.current = state;
    L.time = normalizedTime;
    // A fresh state still owes the events at its start time. Settling a fade passes false, because
    // the destination has already fired its own while fading in.
    L.currentFresh = fresh;
    L.next = -1;
    L.transitionElapsed = L.transitionDuration = 0.f;
}

void Animator::StartTransition(int layer, int to, float seconds, float offset) {
    LayerRuntime& L = layers_[layer];
    // Without a duration there is nothing to blend, so the layer switches at once and next stays
    // unset.
    if (seconds <= 0.f) {
        EnterState(L, to, offset);
        return;
    }
    L.next = to;
    L.nextTime = offset;
    L.nextFresh = true;
    L.transitionElapsed = 0.f;
    L.transitionDuration = seconds;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = bound_->FindParameter(c.parameter);
        // An unknown parameter blocks the transition, while an empty condition list holds.
        // PickTransition filters out the empty lists it must not accept.
        if (i < 0) return false;
        const ParamValue& v = params_[i];
        PT type = bound_->parameters[i].type;
        // Comparison modes see bools and triggers as 1 or 0, and ints as floats.
        float value = type == PT::Float ? v.f : type == PT::Int ? (float)v.i : (v.b ? 1.f : 0.f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only for the transition taken, so a trigger whose transition still waits for its exit
// time stays set for later frames.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int i = bound_->FindParameter(c.parameter);
        if (i >= 0 && bound_->parameters[i].type == PT::Trigger) params_[i].b = false;
    }
}

const AnimatorStateTransition* Animator::PickTransition(int layer, float prevTime) {
    const AnimatorControllerLayer& l = bound_->layers[layer];
    const LayerRuntime& L = layers_[layer];
    int n = (int)l.states.size();
    // The state that would be left: during a fade, the destination.
    int from = L.next >= 0 ? L.next : L.current;
    // Any-state transitions go first, and in both lists the first match wins, so the order in the
    // controller is the priority.
    for (const AnimatorStateTransition& t : l.anyStateTransitions) {
        if (t.destination < 0 || t.destination >= n) continue;
        if (t.conditions.empty()) continue;  // an any-state transition needs a condition
        if (t.destination == from && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return &t;
    }
    if (L.next >= 0) return nullptr;  // fades are interrupted by any-state transitions only
    const AnimatorState& s = l.states[L.current];
    for (const AnimatorStateTransition& t : s.transitions) {
        if (t.destination < 0 || t.destination >= n) continue;
        // With neither a condition nor an exit time, the transition would fire on the first frame
        // of its state.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (t.hasExitTime && !ReachedExitTime(prevTime, L.time, t.exitTime, s.loop)) continue;
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

float Animator::AdvanceState(const AnimatorState& s, float time, float dt, bool& fresh) {
    // Converts seconds to normalised time: 0.1 s at speed 1 in a 2 s state adds 0.05. Loops are
    // not wrapped, so 2.3 means 0.3 into the third pass.
    float cur = time + dt * s.speed / std::max(s.length, kMinLength);
    // A state just entered also fires the events at its start time.
    CollectEvents(s, fresh ? time - 1e-6f : time, cur);
    fresh = false;
    return cur;
}

void Animator::CollectEvents(const AnimatorState& s, float prev, float cur) {
    // Events fire on the half-open range (prev, cur], so one that lies exactly on a frame's end is
    // not fired again by the next frame.
    if (s.events.empty() || cur <= prev) return;
    for (const AnimationEvent& e : s.events) {
        if (!s.loop) {
            if (prev < e.time && e.time <= cur) pendingEvents_.push_back({&e});
            continue;
        }
        // Once per loop whose event point lies in (prev, cur]; a huge step fires a few.
        float k = std::floor(prev - e.time) + 1.f;
        // For an event at 0.25 and a step from 0.9 to 1.3, k is floor(0.65) + 1 = 1, and 1.25 lies
        // in the range: one firing. The count stops at 8 per event and step.
        for (int n = 0; n < 8 && k + e.time <= cur; ++n, k += 1.f) pendingEvents_.push_back({&e});
    }
}

Vector3 Animator::RootMotion(const AnimatorState& s) const {
    const RootMotionModel& m = s.rootMotion;
    if (!m.active()) return Vector3(0);
    Vector3 v = m.constant;
    // Reads parameters directly, without Param's warnings. A missing, bool or trigger parameter
    // counts as 0, leaving the constant part of the velocity.
    auto read = [&](int hash) {
        int i = bound_->FindParameter(hash);
        if (i < 0) return 0.f;
        PT t = bound_->parameters[i].type;
        return t == PT::Float ? params_[i].f : t == PT::Int ? (float)params_[i].i : 0.f;
    };
    if (m.forwardParameter) v.z += m.forwardScale * read(m.forwardParameter);
    if (m.sideParameter) v.x += m.sideScale * read(m.sideParameter);
    return v;
}

// Layers are written in order, so when two drive the same parameter the later layer's value stays.
void Animator::ApplyCurves() {
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerRuntime& L = layers_[li];
        if (L.current < 0) continue;
        const auto& states = bound_->layers[li].states;
        const AnimatorState& cur = states[L.current];
        const AnimatorState* next = L.next >= 0 ? &states[L.next] : nullptr;
        float p = GetTransitionProgress((int)li);
        auto sample = [](const AnimatorState& s, float time, int hash, float& out) {
            for (const auto& [h, curve] : s.curves) {
                if (h != hash) continue;
                // A looping state samples the fraction of its current pass.
                out = curve.Evaluate(s.loop ? time - std::floor(time) : time);
                return true;
            }
            return false;
        };
        auto write = [&](int hash, float value) {
            int i = bound_->FindParameter(hash);
            // Writes the value directly, so a curve without a matching float parameter is skipped
            // silently and dampVelocity is left alone.
            if (i >= 0 && bound_->parameters[i].type == PT::Float) params_[i].f = value;
        };
        for (const auto& [hash, curve] : cur.curves) {
            float a = 0.f, b = 0.f;
            sample(cur, L.time, hash, a);
            // Curves found in both states are blended: 0 and 1 at progress 0.25 give 0.25. A curve
            // found only in the current state is written unblended.
            if (next && sample(*next, L.nextTime, hash, b)) a = a + (b - a) * p;
            write(hash, a);
        }
        if (next) {
            for (const auto& [hash, curve] : next->curves) {
                float dummy;
                if (sample(cur, L.time, hash, dummy)) continue;  // blended above
                float b = 0.f;
                sample(*next, L.nextTime, hash, b);
                write(hash, b);
            }
        }
    }
}

void Animator::RunAnimationPass(float deltaTime, bool pose) {
    if (!EnsureBound()) return;
    // A negative speed holds the animator still instead of playing it backwards.
    float dt = std::max(0.f, deltaTime * speed);
    pendingEvents_.clear();
    for (int li = 0; li < (int)layers_.size(); ++li) {
        const AnimatorControllerLayer& l = bound_->layers[li];
        LayerRuntime& L = layers_[li];
        if (l.states.empty()) continue;
        if (L.current < 0)
            EnterState(L, Mathf::Clamp(l.defaultState, 0, (int)l.states.size() - 1), 0.f);
        // Kept for PickTransition, whose exit-time test needs both ends of this frame's step.
        float prev = L.time;
        L.time = AdvanceState(l.states[L.current], L.time, dt, L.currentFresh);
        // During a fade both states advance, so both can fire events in the same pass.
        if (L.next >= 0) {
            float nextPrev = L.nextTime;
            L.nextTime = AdvanceState(l.states[L.next], L.nextTime, dt, L.nextFresh);
            L.transitionElapsed += dt;
            if (L.transitionElapsed >= L.transitionDuration) {
                EnterState(L, L.next, L.nextTime, false);
                // The destination is now the current state, so the exit-time test must use its
                // previous time, not that of the state just left.
                prev = nextPrev;
            }
        }
        // At most one transition starts per layer and pass, so a chain of ready transitions takes
        // several passes.
        if (const AnimatorStateTransition* t = PickTransition(li, prev)) {
            ConsumeTriggers(*t);
            if (L.next >= 0) EnterState(L, L.next, L.nextTime, false);  // interrupted fade settles
            // Read after the fade has settled, because a relative duration scales with the state
            // now being left: 0.25 is 0.5 s for a 2 s state, but 0.25 s when fixed.
            float seconds =
                t->hasFixedDuration ? t->duration : t->duration * l.states[L.current].length;
            StartTransition(li, t->destination, seconds, t->offset);
        }
    }
    // Runs after every layer has chosen its transition, so conditions see curve values from the
    // previous pass, while the root motion below reads the new ones.
    ApplyCurves();

    const LayerRuntime& base = layers_.empty() ? LayerRuntime{} : layers_[0];
    Vector3 v(0);
    if (base.current >= 0) {
        const auto& states = bound_->layers[0].states;
        // Only the first layer moves the object; during a fade its two velocities are mixed by the
        // progress.
        v = RootMotion(states[base.current]);
        if (base.next >= 0)
            v = glm::mix(v, RootMotion(states[base.next]), GetTransitionProgress(0));
    }
    // Stored even when applyRootMotion is off, so velocity() still reports the motion for code
    // that moves the object itself.
    localVelocity_ = v;
    if (applyRootMotion && v != Vector3(0)) transform()->Translate(v * dt, Space::Self);

    // Handlers and pose drivers may swap the controller; the events stay readable.
    std::shared_ptr<const AnimatorController> hold = boundHold_;
    Pose(dt, pose);

    if (pendingEvents_.empty()) return;
    // Handlers may change this animator; they run after the pass has settled.
    auto events = std::move(pendingEvents_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingEvents_.clear();
    GameObject* go = gameObject();
    for (const PendingEvent& e : events) {
        if (!go->SendMessage(e.event->functionName, e.event->arg))
            WarnOnce(StringToHash(e.event->functionName),
                     fmt::format("animation event '{}' has no receiver", e.event->functionName));
    }
}

void Animator::Pose(float dt, bool pose) {
    if (!poseDriver_) poseDriver_ = GetComponent<PoseDriver>();
    PoseDriver* d = poseDriver_.get();
    if (!d || !d->enabled()) {
        // Without an active driver the kept pose goes stale. Dropping it makes the next active
        // driver pose at once instead of restoring old bones.
        poseKept_ = false;
        return;
    }
    // A skip is honoured only once there is a pose to restore.
    if (!pose && poseKept_) {
        poseTimeOwed_ += dt;
        ++framesSincePose_;
        RestorePose();
        return;
    }
    // Hands over the skipped time as well: three skipped frames of 0.02 s and this one give 0.08
    // s, so the driver's motion keeps its pace.
    d->ApplyPose(*this, dt + poseTimeOwed_);
    poseTimeOwed_ = 0.f;
    framesSincePose_ = 0;
    // Must come straight after the driver and before the IK pass, or IK offsets would be kept as
    // part of the animation.
    KeepPose();
}

void Animator::KeepPose() {
    GetBoneTransform(HumanBodyBones::Hips);  // binds the bones on first use
    for (int b = 0; b < kHumanBoneCount; ++b) {
        if (Transform* t = bones_[b].get()) {
            // Local values let the character move and turn between poses without the restored
            // bones lagging behind.
            keptPosition_[b] = t->localPosition();
            keptRotation_[b] = t->localRotation();
        }
    }
    poseKept_ = true;
}

void Animator::RestorePose() {
    // Only bones moved since (by IK, mostly) are written, so the rest stay clean.
    for (int b = 0; b < kHumanBoneCount; ++b) {
        Transform* t = bones_[b].get();
        if (!t) continue;
        if (t->localPosition() != keptPosition_[b]) t->SetLocalPosition(keptPosition_[b]);
        if (t->localRotation() != keptRotation_[b]) t->SetLocalRotation(keptRotation_[b]);
    }
}

Vector3 Animator::velocity() const {
    // Root motion is held in the object's own axes; the rotation turns it into world space.
    return transform() ? transform()->rotation() * localVelocity_ : localVelocity_;
}

// ---------------------------------------------------------------- bones and IK

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    int i = (int)bone;
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    if (!bonesSearched_) {
        // Set before the search and not cleared here, so bones that were not found are not
        // searched for on later calls.
        bonesSearched_ = true;
        // Breadth-first over the descendants; the first object with a bone's name wins.
        std::vector<Transform*> queue{transform()};
        // The queue grows as it is walked, which visits nearer levels first. Filled slots are left
        // alone, so bones set by hand before the search win.
        for (size_t q = 0; q < queue.size(); ++q) {
            for (Transform* c : queue[q]->children()) {
                for (int b = 0; b < kHumanBoneCount; ++b)
                    if (!bones_[b] && c->gameObject()->name == HumanBoneName((HumanBodyBones)b))
                        bones_[b] = c;
                queue.push_back(c);
            }
        }
    }
    return bones_[i].get();
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* t) {
    int i = (int)bone;
    if (i >= 0 && i < kHumanBoneCount) bones_[i] = t;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    ikGoals_[(int)goal].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    ikGoals_[(int)goal].rotation = rotation;
}
// A weight is what requests a solve; positions and rotations alone do nothing. RunIKPass clears
// the weights after solving, so a goal must be weighted again for each pass.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ikGoals_[(int)goal].positionWeight = Mathf::Clamp01(weight);
    ikRequested_ = true;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ikGoals_[(int)goal].rotationWeight = Mathf::Clamp01(weight);
    ikRequested_ = true;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    ikHints_[(int)hint].position = position;
}
// Does not request a solve by itself: a hint shapes a limb only when one of that limb's goals has
// weight.
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    ikHints_[(int)hint].weight = Mathf::Clamp01(weight);
}

void Animator::SolveLimb(HumanBodyBones upper, HumanBodyBones mid, HumanBodyBones end, IKGoal& goal,
                         IKHint& hint) {
    if (goal.positionWeight <= 0.f && goal.rotationWeight <= 0.f) return;
    Transform* u = GetBoneTransform(upper);
    Transform* m = GetBoneTransform(mid);
    Transform* e = GetBoneTransform(end);
    // An incomplete limb is left as animated.
    if (!u || !m || !e) return;
    Vector3 hintPoint(0);
    const Vector3* hintPtr = nullptr;
    // With the middle joint at (0, 1, 0), the hint at (0, 1, 2) and weight 0.5, the point used is
    // (0, 1, 1).
    if (hint.weight > 0.f) {
        // A partial hint weight leans the current bend toward the hint point.
        hintPoint = glm::mix(m->position(), hint.position, hint.weight);
        hintPtr = &hintPoint;
    }
    TwoBoneIK::Apply(u, m, e, goal.position, goal.rotation, goal.positionWeight,
                     goal.rotationWeight, hintPtr, transform()->forward());
}

void Animator::RunIKPass() {
    if (!EnsureBound()) return;
    GameObject* go = gameObject();
    for (int li = 0; li < (int)bound_->layers.size(); ++li) {
        if (!bound_->layers[li].ikPass) continue;
        // Index walk: a callback may add components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            // Each enabled sibling component is called once per layer marked for IK. The animator
            // skips itself, since it is in the same list.
            if (c != this && c->isActiveAndEnabled()) c->OnAnimatorIK(li);
        }
    }
    if (!ikRequested_) return;
    using B = HumanBodyBones;
    // The setters index these arrays by casting the enums, so the order here must match them: left
    // foot, right foot, left hand, right hand.
    SolveLimb(B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, ikGoals_[0], ikHints_[0]);
    SolveLimb(B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, ikGoals_[1], ikHints_[1]);
    SolveLimb(B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, ikGoals_[2], ikHints_[2]);
    SolveLimb(B::RightUpperArm, B::RightLowerArm, B::RightHand, ikGoals_[3], ikHints_[3]);
    // Cleared so that a limb returns to its animation as soon as callers stop asking. Target
    // positions stay stored but have no effect without weight.
    for (auto& g : ikGoals_) g.positionWeight = g.rotationWeight = 0.f;
    for (auto& h : ikHints_) h.weight = 0.f;
    ikRequested_ = false;
}
