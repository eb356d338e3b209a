/*
 * Gives components access to their object and its sequences, and lets a Behaviour be switched on
 * and off. SetEnabled uses the lifecycle flags to keep OnEnable and OnDisable strictly paired and
 * the runtime's callback lists in step.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
// Needs an attached component, as tag and CompareTag do; transform returns null instead.
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->tag == t;
}

bool Component::isActiveAndEnabled() const {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return false;
    if (isBehaviour()) return static_cast<const Behaviour*>(this)->enabled();
    return true;
}

SequenceHandle Component::StartSequence(Sequence seq) {
    return Runtime::current().StartSequence(std::move(seq), this);
}

void Component::StopSequence(SequenceHandle h) {
    // Only marks the shared state; an empty handle or a finished sequence is left alone.
    if (h.state() && !h.state()->done) {
        h.state()->killed = true;
        h.state()->done = true;
    }
}

void Component::StopAllSequences() {
    if (gameObject_) Runtime::current().KillSequencesOf(gameObject_->id(), id());
}

void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    GameObject* go = gameObject();
    // On an inactive or not yet awoken component only the flag changes, with no callbacks.
    if (!go || !go->activeInHierarchy() || !(flags_ & kAwoken) || (flags_ & kDestroyed)) return;
    Runtime& rt = Runtime::current();
    if (e) {
        if (!(flags_ & kEnabledCalled)) {
            // Set before OnEnable, so that a component disabling itself in there still reaches the
            // branch below and gets its OnDisable.
            flags_ |= kEnabledCalled;
            rt.RegisterCallbacks(this);
            OnEnable();
            if (!(flags_ & kStarted)) rt.QueueStart(this);
        }
    } else if (flags_ & kEnabledCalled) {
        flags_ &= ~kEnabledCalled;
        rt.UnregisterCallbacks(this);
        OnDisable();
    }
}
