#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {
const char* KindName(PrefsStore::Kind k) {
    switch (k) {
        case PrefsStore::Kind::Int:
            return "int";
        case PrefsStore::Kind::Float:
            return "float";
        case PrefsStore::Kind::String:
            return "string";
    }
    return "int";
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// The double nearest to the float's shortest decimal form, so 0.6f is stored as 0.6
// (and reads back as exactly 0.6f).
double FloatAsShortestDouble(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = 0;
    return std::strtod(buf, nullptr);
}

// Moves a damaged store (and its WAL files) aside; returns the new name.
std::string MoveAside(const std::string& path) {
    std::string target = path + ".corrupt-" + std::to_string((long long)std::time(nullptr));
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n)
        target = path + ".corrupt-" + std::to_string((long long)std::time(nullptr)) + "-" +
                 std::to_string(n);
    fs::rename(path, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}
}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& folder) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    if (folder.empty()) return store;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string path = (fs::path(folder) / "prefs.db").string();
    std::string error;
    if (store->OpenFile(path, error) && store->LoadAll(error)) return store;

    if (store->db_) {
        sqlite3_close(store->db_);
        store->db_ = nullptr;
    }
    store->values_.clear();
    if (fs::exists(path, ec)) {
        std::string moved = MoveAside(path);
        Debug::LogError("Preferences store " + path + " is unreadable (" + error +
                        "); moved it to " + moved + " and started a fresh store");
        error.clear();
        if (store->OpenFile(path, error) && store->LoadAll(error)) return store;
    }
    if (store->db_) {
        sqlite3_close(store->db_);
        store->db_ = nullptr;
    }
    Debug::LogError("Preferences store " + path + " can't be opened (" + error +
                    "); settings will not be kept after this run");
    store->values_.clear();
    return store;
}

PrefsStore::~PrefsStore() {
    if (db_) {
        if (hasPendingChanges()) Flush();
        sqlite3_close(db_);
    }
}

bool PrefsStore::OpenFile(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    path_ = path;
    if (!Exec(db_, "PRAGMA journal_mode=WAL;", error)) return false;
    if (!Exec(db_, "PRAGMA synchronous=FULL;", error)) return false;
    // quick_check answers "ok" on a sound file, anything else names the damage.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    std::string verdict;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        verdict = t ? (const char*)t : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(st);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return false;
    }
    return Exec(db_,
                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                "CHECK(kind IN ('int','float','string')), value);",
                error);
}

bool PrefsStore::LoadAll(std::string& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs;", -1, &st, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        const unsigned char* kind = sqlite3_column_text(st, 1);
        if (!k || !kind) continue;
        std::string kindS = (const char*)kind;
        Value v;
        if (kindS == "int") {
            v.kind = Kind::Int;
            v.i = sqlite3_column_int(st, 2);
        } else if (kindS == "float") {
            v.kind = Kind::Float;
            v.f = (float)sqlite3_column_double(st, 2);
        } else {
            v.kind = Kind::String;
            const unsigned char* t = sqlite3_column_text(st, 2);
            v.s = t ? std::string((const char*)t, sqlite3_column_bytes(st, 2)) : "";
        }
        values_[std::string((const char*)k)] = std::move(v);
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.i : def;
}
float PrefsStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Float ? it->second.f : def;
}
std::string PrefsStore::GetString(std::string_view key, const std::string& def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::String ? it->second.s : def;
}
bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::Set(std::string_view key, Value v) {
    std::string k(key);
    values_[k] = std::move(v);
    dirty_.insert(std::move(k));
}
void PrefsStore::SetInt(std::string_view key, int v) {
    Set(key, Value{Kind::Int, v, 0, {}});
}
void PrefsStore::SetFloat(std::string_view key, float v) {
    Set(key, Value{Kind::Float, 0, v, {}});
}
void PrefsStore::SetString(std::string_view key, std::string_view v) {
    Set(key, Value{Kind::String, 0, 0, std::string(v)});
}
void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.insert(std::string(key));
}
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PrefsStore::Flush() {
    if (!db_) {
        dirty_.clear();
        clearAll_ = false;
        return true;  // memory only: nothing to write
    }
    if (!hasPendingChanges()) return true;
    std::string error;
    if (!Exec(db_, "BEGIN IMMEDIATE;", error)) {
        Debug::LogError("Preferences store: can't start a write (" + error + ")");
        return false;
    }
    bool ok = true;
    if (clearAll_) ok = Exec(db_, "DELETE FROM prefs;", error);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(
                   db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3);", -1,
                   &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &del, nullptr) ==
                   SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto v = values_.find(key);
        sqlite3_stmt* st = v == values_.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), (int)key.size(), SQLITE_TRANSIENT);
        if (v != values_.end()) {
            sqlite3_bind_text(st, 2, KindName(v->second.kind), -1, SQLITE_STATIC);
            switch (v->second.kind) {
                case Kind::Int:
                    sqlite3_bind_int(st, 3, v->second.i);
                    break;
                case Kind::Float:
                    sqlite3_bind_double(st, 3, FloatAsShortestDouble(v->second.f));
                    break;
                case Kind::String:
                    sqlite3_bind_text(st, 3, v->second.s.data(), (int)v->second.s.size(),
                                      SQLITE_TRANSIENT);
                    break;
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    if (!ok && error.empty()) error = sqlite3_errmsg(db_);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && Exec(db_, "COMMIT;", error)) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    std::string ignored;
    Exec(db_, "ROLLBACK;", ignored);
    Debug::LogError("Preferences store: write failed (" + error +
                    "); changes kept for the next flush");
    return false;
}
