#include "game/match/MatchEvents.h"

#include <utility>

#include "engine/core/Time.h"

namespace {
struct Entry {
    int id;
    MatchEvents::Listener fn;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> list;
    return list;
}
int nextId = 1;
}  // namespace

namespace MatchEvents {
int Subscribe(Listener fn) {
    Listeners().push_back({nextId, std::move(fn)});
    return nextId++;
}

void Unsubscribe(int id) {
    auto& l = Listeners();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].id == id) {
            l.erase(l.begin() + (long)i);
            return;
        }
}

bool HasListeners() {
    return !Listeners().empty();
}

void Publish(MatchEvent e) {
    if (Listeners().empty()) return;
    e.t = Time::timeAsDouble();
    // Copy: a listener may unsubscribe while we deliver.
    auto list = Listeners();
    for (auto& l : list) l.fn(e);
}
}  // namespace MatchEvents
