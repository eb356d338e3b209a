#pragma once
// AdEventQueue: the listeners of an ad provider and the events waiting for them. Events
// are queued when they happen and handed out by Deliver, which the provider calls at one
// fixed point of the frame. A listener removed before Deliver reaches it hears nothing
// more, also of events queued before it left. Events queued by a handler wait for the
// next Deliver.
#include <memory>
#include <vector>

#include "engine/ads/AdEvents.h"

class AdEventQueue {
  public:
    // Registers a listener; the id (never 0) removes it.
    int AddListener(AdListener listener);
    // Removes a listener; unknown ids and 0 are ignored.
    void RemoveListener(int id);
    int listenerCount() const;

    void Post(AdEvent event);
    size_t pending() const { return queue_.size(); }
    // Hands every queued event to the listeners registered at that moment, in order.
    void Deliver();

  private:
    struct Entry {
        int id;
        std::shared_ptr<AdListener> listener;  // null once removed
    };
    static void Call(const AdListener& l, const AdEvent& e);

    std::vector<Entry> entries_;
    std::vector<AdEvent> queue_;
    int nextId_ = 1;
    bool delivering_ = false;
};
