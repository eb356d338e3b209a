/*
 * Owns coroutine frames while they sit in a Sequence and records in the promise what a suspended
 * sequence waits for. Each awaiter stores the wait kind, the frame of suspension and the data for
 * that kind; Runtime is handed the frames to run.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

void Sequence::promise_type::unhandled_exception() {
    Debug::LogError("a timed sequence stopped on an unexpected error");
    state->done = true;
}

bool Sequence::await_suspend(Handle parent) {
    Runtime& rt = Runtime::current();
    auto* owner = static_cast<Component*>(rt.registry().Resolve(parent.promise().owner));
    Handle child = release();
    // Taken before Schedule receives the handle, so the outcome can be read without touching the
    // child's frame again.
    auto childState = child.promise().state;
    // With the owner gone the child never starts; returning false resumes the parent at once.
    if (!owner) {
        child.destroy();
        return false;
    }
    rt.Schedule(child, owner);
    // The child may already have ended inside Schedule, leaving nothing to wait for.
    if (childState->done) return false;
    auto& p = parent.promise();
    p.wait = WaitKind::Sequence;
    p.awaited = childState;
    p.suspendFrame = rt.time().frameCount;
    return true;
}

namespace seqdetail {
void WaitAwaiter::await_suspend(Sequence::Handle h) {
    TimeState& t = Runtime::current().time();
    auto& p = h.promise();
    p.wait = kind;
    p.suspendFrame = t.frameCount;
    // Inside a fixed step the wait counts from fixedTime: 1.0 plus 0.5 seconds wakes at 1.5.
    if (kind == WaitKind::GameTime) p.wakeAt = (t.inFixedStep ? t.fixedTime : t.time) + seconds;
    if (kind == WaitKind::RealTime) p.wakeAt = t.realtime + seconds;
}
void UntilAwaiter::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.until = std::move(pred);
    p.suspendFrame = Runtime::current().time().frameCount;
}
void HandleAwaiter::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::Sequence;
    p.awaited = target.state();
    p.suspendFrame = Runtime::current().time().frameCount;
}
}  // namespace seqdetail
