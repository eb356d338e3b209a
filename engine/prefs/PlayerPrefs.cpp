/*
 * Forwards the free PlayerPrefs functions to the one PrefsStore that the current Runtime holds
 * through PrefsSystem. Each call looks the store up again, so a reinstalled store is used from the
 * next call on.
 */
#include "engine/prefs/PlayerPrefs.h"

PrefsSystem::~PrefsSystem() {
    // This try uses the short flush wait; the store's own destructor then retries what is still
    // pending with the longer one.
    if (store_) store_->Flush();
}

PrefsSystem& PrefsSystem::Install(Runtime& rt, const std::string& folder) {
    if (auto* existing = rt.GetSystem<PrefsSystem>()) {
        // The old store writes first, so that a new one opened on the same folder can read its
        // changes.
        existing->store_->Flush();
        existing->store_ = PrefsStore::Open(folder);
        return *existing;
    }
    return *rt.AddSystem(std::make_unique<PrefsSystem>(PrefsStore::Open(folder)));
}

namespace PlayerPrefs {
PrefsStore& store() {
    Runtime& rt = Runtime::current();
    if (auto* s = rt.GetSystem<PrefsSystem>()) return s->store();
    return PrefsSystem::Install(rt, "").store();
}
int GetInt(std::string_view key, int def) {
    return store().GetInt(key, def);
}
float GetFloat(std::string_view key, float def) {
    return store().GetFloat(key, def);
}
std::string GetString(std::string_view key, const std::string& def) {
    return store().GetString(key, def);
}
bool HasKey(std::string_view key) {
    return store().HasKey(key);
}
void SetInt(std::string_view key, int v) {
    store().SetInt(key, v);
}
void SetFloat(std::string_view key, float v) {
    store().SetFloat(key, v);
}
void SetString(std::string_view key, std::string_view v) {
    store().SetString(key, v);
}
void DeleteKey(std::string_view key) {
    store().DeleteKey(key);
}
void DeleteAll() {
    store().DeleteAll();
}
void Save() {
    store().Flush();
}
}  // namespace PlayerPrefs
