/*
 * Holds posted events until Deliver takes the whole batch and passes each event to the listeners
 * in the order they were added. Handlers may post, add or remove meanwhile: delivering_ turns a
 * nested Deliver into a no-op and puts off erasing entries, so indexes into entries_ stay valid.
 * Call picks the handler that fits the event's type.
 */
#include "engine/ads/AdEventQueue.h"

#include <algorithm>
#include <utility>

int AdEventQueue::AddListener(AdListener listener) {
    int id = nextId_++;
    entries_.push_back({id, std::make_shared<AdListener>(std::move(listener))});
    return id;
}

void AdEventQueue::RemoveListener(int id) {
    // Resetting the pointer silences the listener at once. During a delivery the entry itself
    // stays, because erasing it would shift later entries under the loop in Deliver.
    for (Entry& e : entries_)
        if (e.id == id) e.listener.reset();
    if (!delivering_) std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
}

// Removed entries can linger during a delivery, so only those still holding a listener count.
int AdEventQueue::listenerCount() const {
    return (int)std::count_if(entries_.begin(), entries_.end(),
                              [](const Entry& e) { return e.listener != nullptr; });
}

void AdEventQueue::Post(AdEvent event) {
    queue_.push_back(std::move(event));
}

void AdEventQueue::Deliver() {
    if (delivering_ || queue_.empty()) return;
    delivering_ = true;
    // The batch is moved out first, so an event posted by a handler lands in queue_ and not in the
    // vector being walked.
    std::vector<AdEvent> events = std::move(queue_);
    queue_.clear();
    for (const AdEvent& e : events) {
        // Listeners added by a handler hear the next event on; the entry list may grow
        // meanwhile, so it is walked by index and each listener held while it runs.
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<AdListener> l = entries_[i].listener;
            // Null means the listener was removed, perhaps by an earlier handler of this same
            // event.
            if (l) Call(*l, e);
        }
    }
    delivering_ = false;
    // Sweeps out the entries whose erasing was put off during the loop.
    std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
}

namespace {
template <class F, class... A>
void Run(const F& f, A&&... args) {
    // An empty handler is skipped, since calling an empty std::function throws.
    if (f) f(std::forward<A>(args)...);
}
}  // namespace

void AdEventQueue::Call(const AdListener& l, const AdEvent& e) {
    switch (e.type) {
        case AdEventType::RewardedVideoOpened:
            return Run(l.rewardedVideoOpened);
        case AdEventType::RewardedVideoClosed:
            return Run(l.rewardedVideoClosed);
        case AdEventType::RewardedVideoAvailabilityChanged:
            return Run(l.rewardedVideoAvailabilityChanged, e.available);
        case AdEventType::RewardedVideoShowFailed:
            return Run(l.rewardedVideoShowFailed, e.error);
        case AdEventType::RewardedVideoRewarded:
            return Run(l.rewardedVideoRewarded, e.placement);
        case AdEventType::RewardedVideoClicked:
            return Run(l.rewardedVideoClicked, e.placement);
        case AdEventType::InterstitialReady:
            return Run(l.interstitialReady);
        case AdEventType::InterstitialLoadFailed:
            return Run(l.interstitialLoadFailed, e.error);
        case AdEventType::InterstitialOpened:
            return Run(l.interstitialOpened);
        case AdEventType::InterstitialClosed:
            return Run(l.interstitialClosed);
        case AdEventType::InterstitialShowFailed:
            return Run(l.interstitialShowFailed, e.error);
        case AdEventType::InterstitialClicked:
            return Run(l.interstitialClicked);
        case AdEventType::BannerLoaded:
            return Run(l.bannerLoaded);
        case AdEventType::BannerLoadFailed:
            return Run(l.bannerLoadFailed, e.error);
        case AdEventType::BannerClicked:
            return Run(l.bannerClicked);
    }
}
