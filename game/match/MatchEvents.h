#pragma once
// Match events: what happened in a match, published by the match components for whoever
// listens (the app's event log, tests). Publishing with no listener costs a check.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The weapon id of a death in the zone, in kills, the kill feed and the player's killer.
inline constexpr int kZoneWeaponId = 100;

enum class MatchEventType {
    MatchStart,    // count = bots in this match
    PlayerSpawn,   // pos
    BotPool,       // count = bots created
    BotRelease,    // name, pos
    Survivors,     // count = survivors shown (bots + player)
    Kill,          // killer = name, victim, weapon
    Coins,         // paid, coin, rank
    RankUp,        // rank
    MatchEnd,      // result ("win"/"lose"), kill, win, ad, total
    PlayerState,   // once per game second: pos, health, extra, grounded, speed (m/s, horizontal)
    PlayerDamage,  // amount, health, extra after the hit, source (a bot's name or "zone")
    PlayerHeal,    // amount, health after healing
    PlayerDeath,   // killer = name, weapon
    Pickup,        // item ("weapon", "helmet", "bag", "ammo", "aidkit"), id
    Shot,          // weapon, hit (the victim's name, "" when nothing is hit)
    Reload,        // weapon, mag, reserve (after the reload)
    WeaponChange,  // slot, weapon (-1 with empty hands)
    ZonePlan,      // dia (the wall's), circles: (x, z, width) of each stage after the shuffle
    ZoneShrink,    // stage (the circle it heads for), from, to (diameters), center (x, z)
    ZoneStage,     // stage reached, dia, next (seconds of the next countdown)
    PlayerZone,    // inside (the player crossed the edge)
    BotDamage,     // name, attacker, weapon, amount, health (after the damage)
    BotWake,       // name, by ("player", "zone", "hit")
    BotDeath,      // name, cause ("hit"/"zone"), attacker = killer, weapon, pos, dropped, bullets
    LootBox,       // name (the bot), pos, items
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
    float amount = 0, health = 0, extra = 0, speed = 0;
    bool grounded = false;
    std::string source{};
    std::string item{}, hit{};
    int id = 0, mag = 0, reserve = 0, slot = 0;
    float dia = 0, from = 0, to = 0;
    int stage = 0, next = 0;
    bool inside = false;
    Vector2 center{0};
    std::vector<Vector3> circles{};
    std::string attacker{}, by{}, cause{};
    int dropped = -1;  // weapon id of a dropped weapon pickup, -1 for none
    int bullets = 0;   // reserve the dropped weapon carries
    std::vector<std::string> items{};
};

// Listeners belong to the current Runtime: they are dropped with it, and a new Runtime
// starts with none. Subscribe from outside the engine systems' passes (it may add a system).
namespace MatchEvents {
using Listener = std::function<void(const MatchEvent&)>;
// Adds a listener to the current run until Unsubscribe or the run's end; returns its id
// (ids count per run), or 0 with a log line when no run is current.
int Subscribe(Listener fn);
// Removes the current run's listener with this id; unknown ids do nothing.
void Unsubscribe(int id);
bool HasListeners();
// Stamps t with the current game time and delivers the event to every listener of the
// current run; with no run current it does nothing.
void Publish(MatchEvent e);
}  // namespace MatchEvents
