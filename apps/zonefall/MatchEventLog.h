#pragma once
// Listeners of the match events: a JSON-lines file (--events FILE) and readable lines on
// standard output for headless runs (kill feed, rank-ups and the result).
#include <cstdio>
#include <string>

#include "game/match/MatchEvents.h"

// One JSON object per line: {"t": game seconds, "type": ..., fields of the type}.
std::string MatchEventJson(const MatchEvent& e);
// A readable line for the events a person follows, or "" for the others.
std::string MatchEventText(const MatchEvent& e);

class MatchEventFile {
  public:
    // Opens (truncates) the file and subscribes. ok() is false when it cannot be opened.
    explicit MatchEventFile(const std::string& path);
    ~MatchEventFile();
    bool ok() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;
    int subscription_ = 0;
};
