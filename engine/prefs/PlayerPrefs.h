#pragma once
// PlayerPrefs: the game's static view of the run's preferences store.
// The app installs the store with the profile folder; without one, an in-memory store
// is used (tests and tools).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"

// Owns the run's store; flushes it when the run ends.
class PrefsSystem : public EngineSystem {
  public:
    explicit PrefsSystem(std::unique_ptr<PrefsStore> store) : store_(std::move(store)) {}
    ~PrefsSystem() override;
    PrefsStore& store() { return *store_; }
    // Installs a store opened in folder ("" for memory only) into rt, replacing any other.
    static PrefsSystem& Install(Runtime& rt, const std::string& folder);

  private:
    std::unique_ptr<PrefsStore> store_;
};

namespace PlayerPrefs {
int GetInt(std::string_view key, int def = 0);
float GetFloat(std::string_view key, float def = 0.f);
std::string GetString(std::string_view key, const std::string& def = "");
bool HasKey(std::string_view key);
void SetInt(std::string_view key, int v);
void SetFloat(std::string_view key, float v);
void SetString(std::string_view key, std::string_view v);
void DeleteKey(std::string_view key);
void DeleteAll();
// Flushes every pending change to disk in one transaction.
void Save();
PrefsStore& store();
}  // namespace PlayerPrefs
