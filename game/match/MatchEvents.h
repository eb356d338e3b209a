#pragma once
// Match events: what happened in a match, published by the match components for whoever
// listens (the app's event log, tests). Publishing with no listener costs a check.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class MatchEventType {
    MatchStart,   // count = bots in this match
    PlayerSpawn,  // pos
    BotPool,      // count = bots created
    BotRelease,   // name, pos
    Survivors,    // count = survivors shown (bots + player)
    Kill,         // killer = name, victim, weapon
    Coins,        // paid, coin, rank
    RankUp,       // rank
    MatchEnd,     // result ("win"/"lose"), kill, win, ad, total
};

struct MatchEvent {
    MatchEventType type = MatchEventType::MatchStart;
    double t = 0;  // game seconds since the match scene started
    int count = 0;
    Vector3 pos{0};
    std::string name{}, victim{}, result{};
    int weapon = 0;
    int paid = 0, coin = 0, rank = 0;
    int kill = 0, win = 0, ad = 0, total = 0;
};

namespace MatchEvents {
using Listener = std::function<void(const MatchEvent&)>;
// Adds a listener for the rest of the run; returns its id.
int Subscribe(Listener fn);
void Unsubscribe(int id);
bool HasListeners();
// Stamps t with the current game time and delivers the event to every listener.
void Publish(MatchEvent e);
}  // namespace MatchEvents
