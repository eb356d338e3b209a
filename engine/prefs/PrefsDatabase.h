#pragma once
// The SQLite side of the preferences store: opening and checking prefs.db, reading its
// rows, writing a batch of changes in one transaction, and telling a damaged file from
// one that is only busy, read-only or on a full disk.
#include <map>
#include <set>
#include <string>

#include "engine/prefs/PrefsValue.h"

struct sqlite3;

using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

// Why a SQLite call failed, as far as the store's choices go.
enum class PrefsFailure {
    None,
    Damaged,   // SQLite says the file is not a database or is corrupt: the only move-aside case
    Busy,      // another connection holds a lock longer than we waited
    ReadOnly,  // the file or its folder can't be written (or created)
    DiskFull,
    Other,
};
PrefsFailure ClassifySqliteResult(int rc);

// How a connection opens the file.
enum class PrefsAccess {
    ReadWrite,  // creates the file, asks for WAL
    ReadOnly,   // ordinary read-only connection, with locks
    Snapshot,   // reads the main file as it is, ignoring locks and the WAL (SQLite immutable)
};

struct PrefsOpenResult {
    sqlite3* db = nullptr;  // owned by the caller when set (failure None)
    PrefsFailure failure = PrefsFailure::None;
    std::string error;
    PrefsFailure walRefused = PrefsFailure::None;  // Busy or DiskFull: the switch to WAL waits
    std::string walError;
    bool tableReady = false;  // the prefs table exists (or was created at open)
    PrefsValues values;
};

// Opens path, runs quick_check and reads every row; waitMs bounds each wait for a lock.
// vfs "" is the default SQLite VFS.
PrefsOpenResult OpenPrefsDatabase(const std::string& path, PrefsAccess access,
                                  const std::string& vfs, int waitMs);

// Asks a read-write connection for WAL; true once it runs in WAL.
bool SwitchToWal(sqlite3* db);

// Writes the changed keys (absent from values: deleted), after deleting every row when
// clearAll, in one transaction that first creates the table when createTable. Returns the SQLite
// result (SQLITE_OK on success) and the message in error.
int WritePrefsChanges(sqlite3* db, const PrefsValues& values,
                      const std::set<std::string, std::less<>>& changed, bool clearAll,
                      bool createTable, std::string& error);

// Renames path and its -wal/-shm files to path.corrupt-<time>. False (error says why,
// nothing renamed) when the main file can't be renamed.
bool MovePrefsFileAside(const std::string& path, std::string& movedTo, std::string& error);
