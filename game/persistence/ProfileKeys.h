#pragma once
// The profile's keys in the preferences store: one row per key with the SavePlayerData field
// it fills, its kind, the value a fresh profile starts with, and the operation that saves it.
// SavePlayerData's load, saves and first launch all work from this table.
#include <span>
#include <string>
#include <variant>

class SavePlayerData;

// Which save operation writes a key.
enum class ProfileGroup {
    Outfit,    // save(): outfit slots, rate, mask; flushed
    Coin,      // SaveCoin(); flushed
    Rank,      // SaveRank(); flushed
    Settings,  // SaveSetting(), and written with their defaults at first launch; flushed
    Name,      // saveName(), not flushed; not read by load()
    FirstRun,  // the first-launch marker: read by load(), written once by the first launch
};

// The field's type is the key's kind in the store: int, float or string.
using ProfileField =
    std::variant<int SavePlayerData::*, float SavePlayerData::*, std::string SavePlayerData::*>;
using ProfileValue = std::variant<int, float, const char*>;

struct ProfileKey {
    const char* key;
    ProfileField field;
    ProfileValue defaultValue;  // same kind as field
    ProfileGroup group;
};

// Every profile key, in the order the saves write them.
std::span<const ProfileKey> ProfileKeys();
