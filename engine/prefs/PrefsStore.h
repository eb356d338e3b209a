#pragma once
// The preferences store: string keys to a 32-bit int, a 32-bit float or a string,
// kept in SQLite at <folder>/prefs.db in one table
//   prefs(key TEXT PRIMARY KEY, kind TEXT CHECK(kind IN ('int','float','string')), value)
// so any SQLite client can read it. Reads and writes work on memory; writes reach the
// file only at Flush, all in one transaction (WAL, synchronous=FULL), so a crash keeps
// exactly the values of the last flush. A file that fails its check at open is moved
// aside with a log line and a fresh store starts.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

class PrefsStore {
  public:
    enum class Kind { Int, Float, String };

    // Opens (or creates) the store in folder. When the folder can't be used the store
    // works in memory only, with a log line. An empty folder means memory only.
    static std::unique_ptr<PrefsStore> Open(const std::string& folder);
    ~PrefsStore();

    // Absent keys and keys of another kind read the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, const std::string& def = "") const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last flush in one transaction. False (with a log
    // line) when the file could not be written; the changes stay pending.
    bool Flush();
    bool hasPendingChanges() const { return !dirty_.empty() || clearAll_; }
    // Path of the database file ("" in memory-only mode).
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }

  private:
    struct Value {
        Kind kind = Kind::Int;
        int i = 0;
        float f = 0;
        std::string s;
    };
    PrefsStore() = default;
    bool OpenFile(const std::string& path, std::string& error);
    bool LoadAll(std::string& error);
    void Set(std::string_view key, Value v);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
};
