#pragma once
// Records the match events the current run publishes, from its construction to its end.
// Construct it once the run exists (declare it after the fixture's Runtime).
#include <vector>

#include "game/match/MatchEvents.h"

class MatchEventRecorder {
  public:
    std::vector<MatchEvent> events;

    MatchEventRecorder()
        : id_(MatchEvents::Subscribe([this](const MatchEvent& e) { events.push_back(e); })) {}
    ~MatchEventRecorder() { MatchEvents::Unsubscribe(id_); }
    MatchEventRecorder(const MatchEventRecorder&) = delete;
    MatchEventRecorder& operator=(const MatchEventRecorder&) = delete;

    // The recorded events of one type, in order.
    std::vector<MatchEvent> Of(MatchEventType type) const {
        std::vector<MatchEvent> out;
        for (const MatchEvent& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    bool Has(MatchEventType type) const {
        for (const MatchEvent& e : events)
            if (e.type == type) return true;
        return false;
    }

  private:
    int id_;
};
