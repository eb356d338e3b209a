#pragma once
// The preferences store: string keys to a 32-bit int, a 32-bit float or a string,
// kept in SQLite at <folder>/prefs.db in one table
//   prefs(key TEXT PRIMARY KEY, kind TEXT CHECK(kind IN ('int','float','string')), value)
// so any SQLite client can read it. Reads and writes work on memory; writes reach the
// file only at Flush, all in one transaction (WAL, synchronous=FULL), so a crash keeps
// exactly the values of the last flush.
//
// The file is only ever moved aside when SQLite reports it damaged (not a database,
// corrupt, or a failing quick_check); the store then starts fresh, with a log line.
// Every other trouble keeps the file, with one log line per condition:
//  - locked by another program at open: the store waits a bounded time, then runs from
//    a read-only snapshot of the file (or the defaults when even that can't be read)
//    and writes this run's changes at the first flush that finds the file free;
//  - read-only file or folder: the saved values are read, changes are not kept;
//  - a flush that finds the file locked or the disk full: changes stay pending for the
//    next flush (a flush waits only briefly; the flush at exit waits longer).
// Stored numbers out of range read clamped; stored values the game can't use read as
// absent (see ReadStoredValue).
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsValue.h"

struct sqlite3;

class PrefsStore {
  public:
    using Kind = PrefsKind;
    enum class State {
        Memory,      // no file: values live for this run only
        ReadOnly,    // values read from a file that can't be written; changes are not kept
        Persistent,  // values read from and written to the file
        Waiting,     // the file is kept but was busy or full at the last try; writes are retried
    };
    struct Options {
        int openWaitMs = 1000;  // longest wait for another program's lock at open and at exit
        int flushWaitMs = 20;   // longest wait for it in Flush before leaving changes pending
        std::string vfs;        // SQLite VFS to open the file through; "" for the default
    };

    // Opens (or creates) the store in folder. When the folder can't be used the store
    // works in memory only, with a log line. An empty folder means memory only.
    static std::unique_ptr<PrefsStore> Open(const std::string& folder);
    static std::unique_ptr<PrefsStore> Open(const std::string& folder, const Options& options);
    // Flushes pending changes (waiting up to openWaitMs for a lock) and closes the file.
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
    // line on the first failure of a kind) when the file could not be written; the
    // changes stay pending. True with nothing written in Memory and ReadOnly states.
    bool Flush();
    bool hasPendingChanges() const { return !dirty_.empty() || clearAll_; }
    // Path of the database file ("" in memory-only mode).
    const std::string& path() const { return path_; }
    // True when changes reach the file, now or at a later flush (Persistent, Waiting).
    bool persistent() const { return state() == State::Persistent || state() == State::Waiting; }
    State state() const;
    // SQLite's message for the last failed open or write; "" when the last write succeeded.
    const std::string& lastError() const { return lastError_; }

  private:
    enum class Mode { Memory, ReadOnly, File };
    PrefsStore() = default;
    void OpenFile();
    PrefsOpenResult OpenWithRetry(int waitMs);
    void UseConnection(PrefsOpenResult& opened);
    void OpenFromSnapshot(const std::string& error);
    void OpenReadOnly(const std::string& error);
    void RunInMemory(const std::string& error);
    bool Write(int waitMs, bool atExit);
    void NoteWriteFailure(PrefsFailure failure, const std::string& error, bool atExit);
    void Set(std::string_view key, PrefsValue v);

    Mode mode_ = Mode::Memory;
    Options options_;
    sqlite3* db_ = nullptr;  // read-write connection in File mode, once the file could be read
    std::string path_;
    bool fileUnread_ = false;  // File mode, but the file was busy at open: not read yet
    bool walPending_ = false;  // another program kept the file out of WAL so far
    bool tableReady_ = false;  // the prefs table is known to exist
    PrefsFailure lastWriteFailure_ = PrefsFailure::None;
    std::string lastError_;
    PrefsValues values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
};
