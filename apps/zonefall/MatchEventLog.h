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
    MatchEventFile(const MatchEventFile&) = delete;
    MatchEventFile& operator=(const MatchEventFile&) = delete;
    bool ok() const { return file_ != nullptr; }
    // Unsubscribes, flushes and closes the file. "" when every line reached the file, else
    // why the first failed write failed; lines after a failed write are not attempted.
    std::string Close();

  private:
    void Write(const MatchEvent& e);

    std::FILE* file_ = nullptr;
    int subscription_ = 0;
    int error_ = 0;  // errno of the first failed write, 0 while all went well
};
