#pragma once
// UIEvent<A...>: the listeners of a control's event (onClick, onValueChanged, ...).
// Listeners run in the order added. One added during Invoke first runs at the next
// Invoke; one removed during Invoke and not yet reached does not run. Copies of a
// control (Instantiate) start with no listeners: listeners capture their owner.
#include <functional>
#include <memory>
#include <vector>

template <class... A>
class UIEvent {
  public:
    using Listener = std::function<void(A...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    // Returns an id for RemoveListener (never 0).
    int AddListener(Listener fn) {
        int id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    void RemoveListener(int id) {
        for (Entry& e : entries_)
            if (e.id == id) e.fn.reset();
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& e : entries_) e.fn.reset();
        Compact();
    }
    // Calls the listeners present when it starts.
    void Invoke(A... args) {
        size_t n = entries_.size();
        ++invoking_;
        for (size_t i = 0; i < n; ++i) {
            // The entry may move if a listener adds another; hold the function itself.
            std::shared_ptr<Listener> fn = entries_[i].fn;
            if (fn && *fn) (*fn)(args...);
        }
        --invoking_;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : entries_) n += e.fn != nullptr;
        return n;
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        if (invoking_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int invoking_ = 0;
};
