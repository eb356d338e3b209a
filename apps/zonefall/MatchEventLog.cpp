/*
 * Turns match events into two kinds of text, a JSON object for a log and a sentence for a person,
 * and writes the JSON kind to a file as events arrive. A MatchEventFile subscribes once its file
 * is open; from then on an event passes through Write and MatchEventJson into the file, until
 * Close unsubscribes. The first write error is kept, stops further writing and is what Close
 * reports. One MatchEvent struct carries the fields of all types, so both formatters pick the
 * fields to use by the event's type.
 */
#include "MatchEventLog.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "content/match/WeaponTable.h"

namespace {
// These strings are the "type" values in the log, so changing one changes the file format for
// whatever reads it. A new enumerator needs a case here as well as in MatchEventJson, or it is
// logged as "unknown" with only its time.
const char* TypeName(MatchEventType t) {
    switch (t) {
        case MatchEventType::MatchStart:
            return "match_start";
        case MatchEventType::PlayerSpawn:
            return "player_spawn";
        case MatchEventType::BotPool:
            return "bot_pool";
        case MatchEventType::BotRelease:
            return "bot_release";
        case MatchEventType::Survivors:
            return "survivors";
        case MatchEventType::Kill:
            return "kill";
        case MatchEventType::Coins:
            return "coins";
        case MatchEventType::RankUp:
            return "rank_up";
        case MatchEventType::MatchEnd:
            return "match_end";
        case MatchEventType::PlayerState:
            return "player_state";
        case MatchEventType::PlayerDamage:
            return "player_damage";
        case MatchEventType::PlayerHeal:
            return "player_heal";
        case MatchEventType::PlayerDeath:
            return "player_death";
        case MatchEventType::Pickup:
            return "pickup";
        case MatchEventType::Shot:
            return "shot";
        case MatchEventType::Reload:
            return "reload";
        case MatchEventType::WeaponChange:
            return "weapon_change";
        case MatchEventType::ZonePlan:
            return "zone_plan";
        case MatchEventType::ZoneShrink:
            return "zone_shrink";
        case MatchEventType::ZoneStage:
            return "zone_stage";
        case MatchEventType::PlayerZone:
            return "player_zone";
        case MatchEventType::BotDamage:
            return "bot_damage";
        case MatchEventType::BotWake:
            return "bot_wake";
        case MatchEventType::BotDeath:
            return "bot_death";
        case MatchEventType::LootBox:
            return "loot_box";
    }
    return "unknown";
}

// Millimetres and milliseconds are enough, and keep the lines short and stable.
double Round3(double v) {
    // Halves round away from zero: 1.23456 becomes 1234.56, then 1235, then 1.235. A NaN or
    // infinity passes through, and the JSON library writes it as null.
    return std::round(v * 1000.0) / 1000.0;
}

// "zone" for a zone death, else the weapon's id.
std::string WeaponLabel(int weapon) {
    return weapon == kZoneWeaponId ? std::string("zone") : fmt::format("weapon {}", weapon);
}

// A weapon's name from its id; "zone" for a zone death.
std::string WeaponName(int weapon) {
    if (weapon == kZoneWeaponId) return "zone";
    const std::vector<WeaponData>& table = WeaponTable();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. An id
    // outside the table still gets a readable form, such as "weapon 42".
    if (weapon >= 0 && weapon < (int)table.size()) return table[(size_t)weapon].label;
    return fmt::format("weapon {}", weapon);
}

// An empty list gives "nothing", so a loot box line still ends in a word after its colon.
std::string Joined(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& item : items) s += (s.empty() ? "" : ", ") + item;
    return s.empty() ? "nothing" : s;
}

// The cause picks the sentence, and the zone's version names no attacker. The time is padded to
// seven characters with two decimals, so 3.5 prints as "[   3.50]" and lines stay aligned up to
// 9999.99.
std::string BotDeathText(const MatchEvent& e) {
    std::string line = e.cause == "zone" ? fmt::format("[{:7.2f}] {} dies in the zone", e.t, e.name)
                                         : fmt::format("[{:7.2f}] {} killed by {} ({})", e.t,
                                                       e.name, e.attacker, WeaponName(e.weapon));
    // Only a negative id means that nothing was dropped; 0 counts as a weapon.
    if (e.dropped >= 0)
        line += fmt::format(", drops {} with {} bullets", WeaponName(e.dropped), e.bullets);
    return line;
}

// A braced list of plain numbers becomes a JSON array, so a position is logged as [x, y, z].
nlohmann::json Pos(const Vector3& p) {
    return {Round3(p.x), Round3(p.y), Round3(p.z)};
}
}  // namespace

std::string MatchEventJson(const MatchEvent& e) {
    // The ordered type keeps keys in the order they are added, so each line begins with t and
    // type; the plain json type would sort them by name.
    nlohmann::ordered_json j;
    j["t"] = Round3(e.t);
    j["type"] = TypeName(e.type);
    switch (e.type) {
        case MatchEventType::MatchStart:
            j["bots"] = e.count;
            break;
        case MatchEventType::PlayerSpawn:
            j["pos"] = Pos(e.pos);
            break;
        case MatchEventType::BotPool:
            j["count"] = e.count;
            break;
        case MatchEventType::BotRelease:
            j["name"] = e.name;
            j["pos"] = Pos(e.pos);
            break;
        case MatchEventType::Survivors:
            j["count"] = e.count;
            break;
        case MatchEventType::Kill:
            j["killer"] = e.name;
            j["victim"] = e.victim;
            j["weapon"] = e.weapon;
            break;
        case MatchEventType::Coins:
            j["paid"] = e.paid;
            j["coin"] = e.coin;
            j["rank"] = e.rank;
            break;
        case MatchEventType::RankUp:
            // The rank is logged as stored, while MatchEventText shows one more: 4 here reads
            // "rank 5" there.
            j["rank"] = e.rank;
            break;
        case MatchEventType::MatchEnd:
            j["result"] = e.result;
            j["kill"] = e.kill;
            j["win"] = e.win;
            j["ad"] = e.ad;
            j["total"] = e.total;
            break;
        case MatchEventType::PlayerState:
            j["pos"] = Pos(e.pos);
            j["health"] = Round3(e.health);
            j["extra"] = Round3(e.extra);
            j["grounded"] = e.grounded;
            j["speed"] = Round3(e.speed);
            break;
        case MatchEventType::PlayerDamage:
            j["amount"] = Round3(e.amount);
            j["health"] = Round3(e.health);
            j["extra"] = Round3(e.extra);
            j["source"] = e.source;
            break;
        case MatchEventType::PlayerHeal:
            j["amount"] = Round3(e.amount);
            j["health"] = Round3(e.health);
            break;
        case MatchEventType::PlayerDeath:
            j["killer"] = e.name;
            j["weapon"] = e.weapon;
            break;
        case MatchEventType::Pickup:
            j["item"] = e.item;
            j["id"] = e.id;
            break;
        case MatchEventType::Shot:
            j["weapon"] = e.weapon;
            j["hit"] = e.hit;
            break;
        case MatchEventType::Reload:
            j["weapon"] = e.weapon;
            j["mag"] = e.mag;
            j["reserve"] = e.reserve;
            break;
        case MatchEventType::WeaponChange:
            j["slot"] = e.slot;
            j["weapon"] = e.weapon;
            break;
        // The braces give circles a scope of its own; without them the later case labels would
        // jump past its initialisation, which C++ does not allow.
        case MatchEventType::ZonePlan: {
            j["dia"] = Round3(e.dia);
            // Starting from an explicit array makes a plan without circles come out as [] rather
            // than null.
            nlohmann::json circles = nlohmann::json::array();
            for (const Vector3& c : e.circles)
                circles.push_back({Round3(c.x), Round3(c.y), Round3(c.z)});
            j["circles"] = circles;
            break;
        }
        case MatchEventType::ZoneShrink:
            j["stage"] = e.stage;
            j["from"] = Round3(e.from);
            j["to"] = Round3(e.to);
            j["center"] = {Round3(e.center.x), Round3(e.center.y)};
            break;
        case MatchEventType::ZoneStage:
            j["stage"] = e.stage;
            j["dia"] = Round3(e.dia);
            j["next"] = e.next;
            break;
        case MatchEventType::PlayerZone:
            j["inside"] = e.inside;
            break;
        case MatchEventType::BotDamage:
            j["name"] = e.name;
            j["attacker"] = e.attacker;
            j["weapon"] = e.weapon;
            j["amount"] = Round3(e.amount);
            j["health"] = Round3(e.health);
            break;
        case MatchEventType::BotWake:
            j["name"] = e.name;
            j["by"] = e.by;
            break;
        case MatchEventType::BotDeath:
            j["name"] = e.name;
            j["cause"] = e.cause;
            // The attacker field is logged as "killer" here but as "attacker" for bot damage. In
            // Kill and PlayerDeath events the killer is taken from name instead, so the fields
            // cannot be swapped between types.
            j["killer"] = e.attacker;
            j["weapon"] = e.weapon;
            j["pos"] = Pos(e.pos);
            j["dropped"] = e.dropped;
            j["bullets"] = e.bullets;
            break;
        case MatchEventType::LootBox:
            j["name"] = e.name;
            j["pos"] = Pos(e.pos);
            j["items"] = e.items;
            break;
    }
    // Names may hold any bytes; replace invalid UTF-8 rather than fail the whole log.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An empty result means there is no line to show. Types without a case, such as Shot or
// PlayerState, end up there through the default, so a new event type stays silent until it gets a
// case. Places are given as x and z, leaving out the height y.
std::string MatchEventText(const MatchEvent& e) {
    switch (e.type) {
        case MatchEventType::MatchStart:
            return fmt::format("[{:7.2f}] match with {} bots", e.t, e.count);
        case MatchEventType::PlayerSpawn:
            return fmt::format("[{:7.2f}] the player lands at ({:.0f}, {:.0f})", e.t, e.pos.x,
                               e.pos.z);
        case MatchEventType::BotPool:
            return fmt::format("[{:7.2f}] {} bots wait to be released", e.t, e.count);
        case MatchEventType::BotRelease:
            return fmt::format("[{:7.2f}] {} enters at ({:.0f}, {:.0f})", e.t, e.name, e.pos.x,
                               e.pos.z);
        case MatchEventType::Kill:
            return fmt::format("[{:7.2f}] {} [{}] {}", e.t, e.name, WeaponLabel(e.weapon),
                               e.victim);
        case MatchEventType::RankUp:
            // Stored ranks are shown one higher, so 0 reads "rank 1".
            return fmt::format("[{:7.2f}] rank up: rank {}", e.t, e.rank + 1);
        case MatchEventType::PlayerDamage:
            // A zone tick comes every 2 s outside; the crossing line says it once.
            if (e.source == "zone") return "";
            return fmt::format("[{:7.2f}] the player takes {:.1f} from {} (health {:.1f})", e.t,
                               e.amount, e.source, e.health);
        case MatchEventType::PlayerHeal:
            return fmt::format("[{:7.2f}] the player heals {:.1f} (health {:.1f})", e.t, e.amount,
                               e.health);
        case MatchEventType::PlayerDeath:
            return fmt::format("[{:7.2f}] the player is killed by {} [{}]", e.t, e.name,
                               WeaponLabel(e.weapon));
        case MatchEventType::ZoneShrink:
            return fmt::format(
                "[{:7.2f}] the zone shrinks from {:.0f} m to {:.0f} m around ({:.0f}, {:.0f})", e.t,
                e.from, e.to, e.center.x, e.center.y);
        case MatchEventType::ZoneStage:
            // The seconds shown are one more than the stored value: 29 gives "next shrink in 30
            // s", while the JSON line keeps 29.
            return fmt::format("[{:7.2f}] the zone is {:.0f} m across; next shrink in {} s", e.t,
                               e.dia, e.next + 1);
        case MatchEventType::PlayerZone:
            return fmt::format(
                "[{:7.2f}] the player {}", e.t,
                e.inside ? "is back inside the zone" : "is outside the zone (it hurts every 2 s)");
        case MatchEventType::BotWake:
            return fmt::format("[{:7.2f}] {} wakes ({})", e.t, e.name, e.by);
        case MatchEventType::BotDeath:
            return BotDeathText(e);
        case MatchEventType::LootBox:
            return fmt::format("[{:7.2f}] {} leaves a loot box at ({:.0f}, {:.0f}): {}", e.t,
                               e.name, e.pos.x, e.pos.z, Joined(e.items));
        case MatchEventType::MatchEnd:
            // Any result other than "win" is shown as LOSS.
            return fmt::format(
                "[{:7.2f}] {}: kill reward {}, win reward {}, ad reward {}, total {}", e.t,
                e.result == "win" ? "WIN" : "LOSS", e.kill, e.win, e.ad, e.total);
        default:
            return "";
    }
}

MatchEventFile::MatchEventFile(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return;
    // Subscribing only after the open succeeded means Write can count on a file. The callback
    // holds this, so the object must stay at its address until Close unsubscribes it, which is
    // also why copying is deleted.
    subscription_ = MatchEvents::Subscribe([this](const MatchEvent& e) { Write(e); });
}

// Closes the file if the owner has not done so. The message is lost here, so an owner who needs to
// know about a failed write has to call Close itself.
MatchEventFile::~MatchEventFile() {
    Close();
}

void MatchEventFile::Write(const MatchEvent& e) {
    // After a failure later events are dropped, so the log does not carry on after a gap.
    if (error_) return;
    std::string line = MatchEventJson(e);
    line += '\n';
    // Clearing errno keeps an old value from being taken for the cause. If the write fails without
    // setting it, EIO stands in, so error_ is nonzero after any failure.
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size())
        error_ = errno ? errno : EIO;
}

std::string MatchEventFile::Close() {
    if (!file_) return "";
    // Unsubscribing comes first, so no event can reach Write once the file is closed.
    MatchEvents::Unsubscribe(subscription_);
    errno = 0;
    // Written lines may still sit in the buffer, so a full disk can show up only at the flush or
    // the close. Both calls run whatever happened before, but neither replaces an earlier error.
    if (std::fflush(file_) != 0 && !error_) error_ = errno ? errno : EIO;
    if (std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
    // The null pointer marks the file as closed: ok() turns false, and another Close, such as the
    // destructor's, returns "" at once. Only the first call therefore gives the error.
    file_ = nullptr;
    return error_ ? std::strerror(error_) : "";
}
