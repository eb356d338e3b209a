/*
 * Turns SQLite calls into whole operations on the prefs table: open and load, write a batch, or
 * rename a bad file. OpenPrefsDatabase checks the file before it reads rows into a map, and each
 * failure after that point goes through Fail, which closes the connection and leaves no values.
 * WritePrefsChanges takes the same map back with the set of changed keys and applies them all or
 * not at all. No state is kept between calls: the caller holds the connection and must close it
 * before MovePrefsFileAside renames the file under it.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {
// The value column has no declared type, so SQLite keeps each value as it was bound: integer, real
// or text. IF NOT EXISTS makes it harmless to run this again on a file that has the table.
const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK(kind IN ('int','float','string')), value);";

// Sets error only on failure, so a message from an earlier call survives a later success.
int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return rc;
}

// The first column of the first row of sql; rc is the result of the step.
std::string FirstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return "";
    rc = sqlite3_step(st);
    std::string text;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied here.
        // A NULL column and a missing row both give "" with SQLITE_OK.
        text = t ? (const char*)t : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return text;
}

// quick_check's verdict may list many pages over many lines; the log gets its start.
std::string OneLine(const std::string& text) {
    constexpr size_t kMax = 160;
    std::string line;
    for (char c : text) line += c == '\n' ? ' ' : c;
    if (line.size() > kMax) line = line.substr(0, kMax) + "...";
    return line;
}

// A file: URI for path, escaping the characters a URI gives a meaning to.
std::string SnapshotUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        // A path such as a#b.db becomes file:a%23b.db?immutable=1. Left bare, the # would end the
        // path, and a ? would start the parameters too early.
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(unsigned char)c >> 4];
            uri += hex[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

int ReadRows(sqlite3* db, PrefsValues& out, std::string& error) {
    int rc;
    std::string found =
        FirstText(db, "SELECT name FROM sqlite_master WHERE type='table' AND name='prefs';", rc);
    if (rc != SQLITE_OK || found.empty()) {
        if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
        return rc;  // a new file has no table until its first write
    }
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs;", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 0);
        const unsigned char* kind = sqlite3_column_text(st, 1);
        // SQLite lets a TEXT PRIMARY KEY hold NULL, so a foreign row can lack a key; it is skipped
        // and the rest still load.
        if (!key || !kind) continue;
        if (auto v = ReadStoredValue(st, 2, (const char*)kind, (const char*)key))
            out[std::string((const char*)key)] = std::move(*v);
    }
    // The loop ends on SQLITE_DONE or on an error; after an error out may hold part of the rows,
    // which Fail clears.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The double nearest to the float's shortest decimal form, so 0.6f is stored as 0.6
// (and reads back as exactly 0.6f).
double FloatAsShortestDouble(float f) {
    char buf[32];
    // Widening 0.6f directly would store about 0.60000002384; going through the text "0.6" stores
    // 0.6. The buffer leaves room for the terminator after the longest float.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = 0;
    return std::strtod(buf, nullptr);
}

// error is taken by value so that a message from sqlite3_errmsg is copied before the close frees
// it. SQLite hands out a connection even for most failed opens, and that one must be closed too.
PrefsOpenResult Fail(PrefsOpenResult& r, int rc, std::string error) {
    if (r.db) sqlite3_close(r.db);
    r.db = nullptr;
    r.failure = ClassifySqliteResult(rc);
    // A failed result must never say None, because callers take None to mean that db is usable.
    if (r.failure == PrefsFailure::None) r.failure = PrefsFailure::Other;
    r.error = std::move(error);
    r.values.clear();
    return std::move(r);
}
}  // namespace

PrefsFailure ClassifySqliteResult(int rc) {
    // The low byte is the primary code and the higher bits refine it: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return PrefsFailure::None;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return PrefsFailure::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsFailure::Busy;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return PrefsFailure::ReadOnly;
        case SQLITE_FULL:
            return PrefsFailure::DiskFull;
    }
    return PrefsFailure::Other;
}

PrefsOpenResult OpenPrefsDatabase(const std::string& path, PrefsAccess access,
                                  const std::string& vfs, int waitMs) {
    PrefsOpenResult r;
    int flags = access == PrefsAccess::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                 : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    std::string name = access == PrefsAccess::Snapshot ? SnapshotUri(path) : path;
    int rc = sqlite3_open_v2(name.c_str(), &r.db, flags, vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) return Fail(r, rc, r.db ? sqlite3_errmsg(r.db) : "out of memory");
    sqlite3_extended_result_codes(r.db, 1);
    sqlite3_busy_timeout(r.db, waitMs);
    std::string error;
    if (access == PrefsAccess::ReadWrite) {
        // A file without write permission opens read-only without an error.
        if (sqlite3_db_readonly(r.db, "main") == 1)
            return Fail(r, SQLITE_READONLY, "the file is read-only");
        std::string mode = FirstText(r.db, "PRAGMA journal_mode=WAL;", rc);
        PrefsFailure f = ClassifySqliteResult(rc);
        if (f == PrefsFailure::Busy || f == PrefsFailure::DiskFull) {
            r.walRefused = f;
            r.walError = sqlite3_errmsg(r.db);
        } else if (rc != SQLITE_OK) {
            return Fail(r, rc, sqlite3_errmsg(r.db));
        } else if (mode != "wal") {
            r.walRefused = PrefsFailure::Busy;
            r.walError = "journal mode stays " + mode;
        }
        // In WAL mode, FULL syncs the log at each commit, so a finished flush survives a power
        // loss.
        if ((rc = Exec(r.db, "PRAGMA synchronous=FULL;", error)) != SQLITE_OK)
            return Fail(r, rc, error);
    }
    // quick_check answers "ok" on a sound file, anything else names the damage.
    std::string verdict = FirstText(r.db, "PRAGMA quick_check;", rc);
    if (rc != SQLITE_OK) return Fail(r, rc, sqlite3_errmsg(r.db));
    if (verdict != "ok") return Fail(r, SQLITE_CORRUPT, "quick_check: " + OneLine(verdict));
    if (access == PrefsAccess::ReadWrite) {
        // Only a damaged file stops the open here; busy or full retries at the first write.
        rc = Exec(r.db, kCreateTable, error);
        // When this stays false, the store passes createTable to its next write.
        r.tableReady = rc == SQLITE_OK;
        if (ClassifySqliteResult(rc) == PrefsFailure::Damaged) return Fail(r, rc, error);
    }
    // A table that could not be created yet is no error here: ReadRows finds none and returns no
    // values.
    if ((rc = ReadRows(r.db, r.values, error)) != SQLITE_OK) return Fail(r, rc, error);
    return r;
}

bool SwitchToWal(sqlite3* db) {
    int rc;
    return FirstText(db, "PRAGMA journal_mode=WAL;", rc) == "wal" && rc == SQLITE_OK;
}

int WritePrefsChanges(sqlite3* db, const PrefsValues& values,
                      const std::set<std::string, std::less<>>& changed, bool clearAll,
                      bool createTable, std::string& error) {
    // IMMEDIATE takes the write lock at once, so a busy file shows up here, before any change, and
    // the busy timeout applies to the wait.
    int rc = Exec(db, "BEGIN IMMEDIATE;", error);
    if (rc != SQLITE_OK) return rc;
    if (createTable) rc = Exec(db, kCreateTable, error);
    // The clear comes before the single keys: after DeleteAll and SetInt("coins", 5), the old rows
    // go and coins is inserted again.
    if (rc == SQLITE_OK && clearAll) rc = Exec(db, "DELETE FROM prefs;", error);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(
            db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3);", -1, &put,
            nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &del, nullptr);
    for (auto it = changed.begin(); rc == SQLITE_OK && it != changed.end(); ++it) {
        const std::string& key = *it;
        auto v = values.find(key);
        sqlite3_stmt* st = v == values.end() ? del : put;
        // A statement that has been stepped refuses new bindings until it is reset; on a fresh one
        // this does nothing.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), (int)key.size(), SQLITE_TRANSIENT);
        if (v != values.end()) {
            sqlite3_bind_text(st, 2, PrefsKindName(v->second.kind), -1, SQLITE_STATIC);
            switch (v->second.kind) {
                case PrefsKind::Int:
                    sqlite3_bind_int(st, 3, v->second.i);
                    break;
                case PrefsKind::Float:
                    sqlite3_bind_double(st, 3, FloatAsShortestDouble(v->second.f));
                    break;
                case PrefsKind::String:
                    sqlite3_bind_text(st, 3, v->second.s.data(), (int)v->second.s.size(),
                                      SQLITE_TRANSIENT);
                    break;
            }
        }
        rc = sqlite3_step(st);
        // Back to SQLITE_OK, or the loop condition would stop after the first key.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Read before the finalize calls and the rollback, which can replace the connection's message.
    if (rc != SQLITE_OK && error.empty()) error = sqlite3_errmsg(db);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK && (rc = Exec(db, "COMMIT;", error)) == SQLITE_OK) return SQLITE_OK;
    std::string ignored;
    // SQLite rolls back by itself after some errors, such as a full disk. Autocommit is then on
    // again and a ROLLBACK would fail, so it is sent only while the transaction is open. Its own
    // message is dropped to keep the first cause.
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK;", ignored);
    return rc;
}

bool MovePrefsFileAside(const std::string& path, std::string& movedTo, std::string& error) {
    std::string stamp = path + ".corrupt-" + std::to_string((long long)std::time(nullptr));
    std::error_code ec;
    movedTo = stamp;
    // Two moves within one second would share a name, so the second gets -1, the third -2, and no
    // earlier copy is overwritten.
    for (int n = 1; fs::exists(movedTo, ec); ++n) movedTo = stamp + "-" + std::to_string(n);
    fs::rename(path, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A WAL left beside a fresh file would be replayed into it, so it goes too.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, movedTo + suffix, ec);
        // Removing is the fallback when the rename fails, and it overwrites ec, so the log line
        // appears only if both failed. The result stays true, as the main file has already moved.
        if (ec) fs::remove(side, ec);
        if (ec)
            Debug::LogError("Preferences store: can't move or remove " + side + " (" +
                            ec.message() + ")");
    }
    return true;
}
