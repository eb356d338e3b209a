#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Zone::ZoneOut() { while (RUN) { co_await Wait(2.f); ... } }
//   StartSequence(ZoneOut());
//
// Awaitables: Wait(s) (game time; halts while timeScale is 0), WaitRealtime(s),
// NextFrame(), WaitFixed() (after the next physics step), WaitUntil(pred) (no wait
// when it already holds), and another Sequence or SequenceHandle (waits until it ends).
// Frame waits resume in the sequences phase of a later frame, never in the frame
// in which they began.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

struct SequenceState {
    bool done = false;
    bool killed = false;
};

class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
    bool isRunning() const { return state_ && !state_->done; }
    const std::shared_ptr<SequenceState>& state() const { return state_; }

  private:
    std::shared_ptr<SequenceState> state_;
};

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, Fixed, Until, Sequence };

class Sequence {
  public:
    struct promise_type {
        std::shared_ptr<SequenceState> state = std::make_shared<SequenceState>();
        ObjectId owner;        // the component
        ObjectId ownerObject;  // its game object
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;
        int64_t suspendFrame = 0;
        std::function<bool()> until;
        std::shared_ptr<SequenceState> awaited;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();
    // Hands the coroutine over (to the scheduler).
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return (bool)h_; }

    // Awaiting a not-yet-started sequence starts it under the awaiting sequence's owner.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

namespace seqdetail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
struct HandleAwaiter {
    SequenceHandle target;
    bool await_ready() const noexcept { return !target.isRunning(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace seqdetail

// Game-time wait in seconds (scaled; stands still while timeScale is 0).
inline seqdetail::WaitAwaiter Wait(float seconds) {
    return {WaitKind::GameTime, seconds};
}
// Real-time wait in seconds (runs on while the game is paused).
inline seqdetail::WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealTime, seconds};
}
inline seqdetail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0};
}
inline seqdetail::WaitAwaiter WaitFixed() {
    return {WaitKind::Fixed, 0};
}
inline seqdetail::UntilAwaiter WaitUntil(std::function<bool()> pred) {
    return {std::move(pred)};
}
inline seqdetail::HandleAwaiter operator co_await(SequenceHandle h) {
    return {std::move(h)};
}
