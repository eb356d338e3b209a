#include "game/match/MatchEvents.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
// The listeners of one run. The Runtime owns it, so listeners end with their run and a new
// run starts with none. Ids count per run.
class MatchEventListeners : public EngineSystem {
  public:
    struct Entry {
        int id;
        MatchEvents::Listener fn;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

MatchEventListeners* ListenersOfCurrentRun() {
    return Runtime::hasCurrent() ? Runtime::current().GetSystem<MatchEventListeners>() : nullptr;
}
}  // namespace

namespace MatchEvents {
int Subscribe(Listener fn) {
    if (!Runtime::hasCurrent()) {
        Debug::LogWarning("MatchEvents: no run to listen to; the listener is not added");
        return 0;
    }
    MatchEventListeners* run = ListenersOfCurrentRun();
    if (!run) run = Runtime::current().AddSystem(std::make_unique<MatchEventListeners>());
    run->entries.push_back({run->nextId, std::move(fn)});
    return run->nextId++;
}

void Unsubscribe(int id) {
    MatchEventListeners* run = ListenersOfCurrentRun();
    if (!run) return;
    auto& l = run->entries;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].id == id) {
            l.erase(l.begin() + (long)i);
            return;
        }
}

bool HasListeners() {
    MatchEventListeners* run = ListenersOfCurrentRun();
    return run && !run->entries.empty();
}

void Publish(MatchEvent e) {
    MatchEventListeners* run = ListenersOfCurrentRun();
    if (!run || run->entries.empty()) return;
    e.t = Time::timeAsDouble();
    // Copy: a listener may unsubscribe while we deliver.
    auto list = run->entries;
    for (auto& l : list) l.fn(e);
}
}  // namespace MatchEvents
