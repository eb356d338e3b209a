/*
 * Moves the player's profile between the fields and the preferences store, driven by a table whose
 * entries carry a key, its field, group and default. Read, Write and SetToDefault handle one
 * entry; the save operations pick entries by group, put them into the store's memory and, except
 * for the name, flush. Start fills a new store with defaults; load and loadName bring stored
 * values back into the fields.
 */
#include "game/persistence/SavePlayerData.h"

#include <type_traits>

#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/ProfileKeys.h"

namespace {
// The store's value of a key into its field; an absent key reads 0, 0.0 or "".
void Read(SavePlayerData& d, const ProfileKey& k) {
    std::visit(
        [&](auto field) {
            using T = std::remove_reference_t<decltype(d.*field)>;
            if constexpr (std::is_same_v<T, int>)
                d.*field = PlayerPrefs::GetInt(k.key);
            else if constexpr (std::is_same_v<T, float>)
                d.*field = PlayerPrefs::GetFloat(k.key);
            else
                d.*field = PlayerPrefs::GetString(k.key);
        },
        k.field);
}

// A field into the store's memory; it reaches the file at the next flush.
void Write(const SavePlayerData& d, const ProfileKey& k) {
    // d is const here, so the const must be stripped along with the reference: with const int as T
    // neither test would match and an int would go to SetString.
    std::visit(
        [&](auto field) {
            using T = std::remove_cvref_t<decltype(d.*field)>;
            if constexpr (std::is_same_v<T, int>)
                PlayerPrefs::SetInt(k.key, d.*field);
            else if constexpr (std::is_same_v<T, float>)
                PlayerPrefs::SetFloat(k.key, d.*field);
            else
                PlayerPrefs::SetString(k.key, d.*field);
        },
        k.field);
}

void SetToDefault(SavePlayerData& d, const ProfileKey& k) {
    std::visit(
        [&](auto field, auto value) {
            using T = std::remove_reference_t<decltype(d.*field)>;
            // Only the pair of the same kind is ever taken (checked with the table).
            if constexpr (std::is_constructible_v<T, decltype(value)>) d.*field = T(value);
        },
        k.field, k.defaultValue);
}

// The key of a one-key group (the table holds exactly one for these).
const ProfileKey& KeyOf(ProfileGroup group) {
    for (const ProfileKey& k : ProfileKeys())
        if (k.group == group) return k;
    // Reached only when no entry has the group; the table must not be empty.
    return ProfileKeys().front();
}

void WriteGroup(const SavePlayerData& d, ProfileGroup group) {
    for (const ProfileKey& k : ProfileKeys())
        if (k.group == group) Write(d, k);
}
}  // namespace

void SavePlayerData::Start() {
    const ProfileKey& firstRun = KeyOf(ProfileGroup::FirstRun);
    Read(*this, firstRun);
    if (Startup != 0) return;
    // Only the store gets the 1; Startup stays 0 until load reads the key again.
    PlayerPrefs::SetInt(firstRun.key, 1);
    for (const ProfileKey& k : ProfileKeys())
        if (k.group == ProfileGroup::Settings || k.group == ProfileGroup::Name)
            SetToDefault(*this, k);
    // The name goes first because saveName does not flush: the flush in SaveSetting then covers
    // the first-run mark, the name and the settings together.
    saveName(Name);
    SaveSetting();
}

void SavePlayerData::load() {
    loaded = true;
    // Name keeps what it holds in memory; the other profile fields lose changes not yet saved.
    for (const ProfileKey& k : ProfileKeys())
        if (k.group != ProfileGroup::Name) Read(*this, k);
}

void SavePlayerData::save() {
    WriteGroup(*this, ProfileGroup::Outfit);
    PlayerPrefs::Save();
}

void SavePlayerData::SaveCoin() {
    WriteGroup(*this, ProfileGroup::Coin);
    PlayerPrefs::Save();
}

void SavePlayerData::SaveRank() {
    WriteGroup(*this, ProfileGroup::Rank);
    PlayerPrefs::Save();
}

void SavePlayerData::SaveSetting() {
    WriteGroup(*this, ProfileGroup::Settings);
    PlayerPrefs::Save();
}

void SavePlayerData::saveName(const std::string& name) {
    Name = name;
    WriteGroup(*this, ProfileGroup::Name);
}

std::string SavePlayerData::loadName() {
    Read(*this, KeyOf(ProfileGroup::Name));
    return Name;
}
