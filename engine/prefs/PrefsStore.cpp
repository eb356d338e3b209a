/*
 * Keeps all preferences in a map, answers reads from it, and sends changes to SQLite in batches.
 * Setters update values_ and note the key in dirty_, or set clearAll_; Write hands all three to
 * WritePrefsChanges and clears the pending marks only after the commit. OpenFile picks the mode
 * from the kind of failure: File with a connection, File without one after a snapshot, ReadOnly,
 * or Memory. In File mode db_ is null exactly while fileUnread_ is set, so Write must reopen the
 * file before it touches the connection.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

// SQLite returns some busy results at once instead of waiting (a lock it can't wait for
// without a deadlock, a recovery under way in another process, two connections switching
// a new file to WAL together), so open tries again until its wait is over.
constexpr auto kRetryPause = std::chrono::milliseconds(10);
// A file reported damaged is checked once more after this pause before it is moved, in
// case another process was in the middle of creating it.
constexpr auto kDamageRecheckPause = std::chrono::milliseconds(50);
}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& folder) {
    return Open(folder, Options{});
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& folder, const Options& options) {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->options_ = options;
    if (folder.empty()) return store;
    std::error_code ec;
    // A failure here is not checked: the open that follows fails with "can't open", goes through
    // OpenReadOnly and, with nothing to read, ends in memory.
    fs::create_directories(folder, ec);
    store->path_ = (fs::path(folder) / "prefs.db").string();
    store->OpenFile();
    return store;
}

PrefsStore::~PrefsStore() {
    // walPending_ alone is reason enough to call Write, which then makes a last try at WAL. The
    // connection is closed after it, as Write may be what opens it.
    if (mode_ == Mode::File && (hasPendingChanges() || walPending_))
        Write(options_.openWaitMs, /*atExit=*/true);
    if (db_) sqlite3_close(db_);
}

// Repeats the open until it is neither busy nor refused WAL, or the time is up. With waitMs 1000,
// a try that starts at 300 ms may wait 700 ms for a lock. At the deadline the last result is
// returned as it is, so it can be a usable connection with walRefused still Busy.
PrefsOpenResult PrefsStore::OpenWithRetry(int waitMs) {
    auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    bool rechecked = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        int leftMs = left.count() > 0 ? (int)left.count() : 0;
        PrefsOpenResult r = OpenPrefsDatabase(path_, PrefsAccess::ReadWrite, options_.vfs, leftMs);
        if (r.failure == PrefsFailure::Damaged && !rechecked) {
            // Done once per call, whatever the deadline; a second damaged verdict is returned to
            // OpenFile.
            rechecked = true;
            std::this_thread::sleep_for(kDamageRecheckPause);
            continue;
        }
        bool busy = r.failure == PrefsFailure::Busy || r.walRefused == PrefsFailure::Busy;
        if (!busy || Clock::now() >= deadline) return r;
        // Only a refused WAL switch gets here with a connection open, and the next try makes its
        // own.
        if (r.db) sqlite3_close(r.db);
        std::this_thread::sleep_for(kRetryPause);
    }
}

// Takes over the connection and merges the file's values under this run's changes. If the run set
// coins to 12 and the file now has coins 15 and gems 3, the result is coins 12 and gems 3. After a
// DeleteAll nothing is taken from the file, since the next write empties it.
void PrefsStore::UseConnection(PrefsOpenResult& opened) {
    db_ = opened.db;
    opened.db = nullptr;
    walPending_ = opened.walRefused != PrefsFailure::None;
    tableReady_ = opened.tableReady;
    mode_ = Mode::File;
    fileUnread_ = false;
    // Keys this run already changed keep the run's value.
    for (auto& [key, v] : opened.values)
        if (!clearAll_ && !dirty_.count(key)) values_[key] = std::move(v);
}

void PrefsStore::OpenFile() {
    PrefsOpenResult r = OpenWithRetry(options_.openWaitMs);
    if (r.failure == PrefsFailure::Damaged) {
        std::string movedTo, moveError;
        if (!MovePrefsFileAside(path_, movedTo, moveError)) {
            Debug::LogError("Preferences store " + path_ + " is damaged (" + r.error +
                            ") and can't be moved aside (" + moveError +
                            "); it is left as it is and settings will not be kept after this run");
            lastError_ = r.error;
            path_.clear();
            mode_ = Mode::Memory;
            return;
        }
        Debug::LogError("Preferences store " + path_ + " is damaged (" + r.error +
                        "); moved it to " + movedTo + " and started a fresh store");
        // The path is free now, so this creates a new file. If that one is reported damaged too,
        // the default case below runs in memory, so one open moves at most one file.
        r = OpenWithRetry(options_.openWaitMs);
    }
    switch (r.failure) {
        case PrefsFailure::None:
            UseConnection(r);
            if (r.walRefused == PrefsFailure::Busy)
                Debug::LogWarning("Preferences store " + path_ +
                                  " is held by another program that keeps it out of WAL mode (" +
                                  r.walError +
                                  "); its values are read and the switch is retried at each flush");
            else if (r.walRefused == PrefsFailure::DiskFull)
                Debug::LogWarning("Preferences store " + path_ +
                                  " can't switch to WAL mode: the disk is full (" + r.walError +
                                  "); its values are read and the switch is retried at each flush");
            return;
        case PrefsFailure::Busy:
            return OpenFromSnapshot(r.error);
        case PrefsFailure::ReadOnly:
            return OpenReadOnly(r.error);
        default:
            return RunInMemory(r.error);
    }
}

void PrefsStore::OpenFromSnapshot(const std::string& error) {
    // The main file as last checkpointed; it may be torn by a writer at work, so a failing
    // check here says nothing about the file and it is never moved aside for it.
    PrefsOpenResult snap = OpenPrefsDatabase(path_, PrefsAccess::Snapshot, options_.vfs, 0);
    // The connection served only to load values; db_ stays null until Write can open the file for
    // writing.
    if (snap.db) sqlite3_close(snap.db);
    if (snap.failure != PrefsFailure::None) {
        // Nothing of the file could be read: values made from the defaults must never be
        // written over it later (a default coin count would replace the real one).
        Debug::LogWarning("Preferences store " + path_ + " is locked by another program (" +
                          error + ") and can't be read (" + snap.error +
                          "); the file is kept and this run's settings will not be kept");
        lastError_ = error;
        path_.clear();
        values_.clear();
        mode_ = Mode::Memory;
        return;
    }
    lastError_ = error;
    mode_ = Mode::File;
    // Makes Write read the real file before its first change, as the snapshot can lack values that
    // are still in the WAL.
    fileUnread_ = true;
    values_ = std::move(snap.values);
    Debug::LogWarning("Preferences store " + path_ + " is locked by another program (" + error +
                      "); the file is kept, this run starts from a read-only snapshot of it"
                      " and changes are written at the first flush that finds it free");
}

void PrefsStore::OpenReadOnly(const std::string& error) {
    PrefsOpenResult r =
        OpenPrefsDatabase(path_, PrefsAccess::ReadOnly, options_.vfs, options_.openWaitMs);
    // A WAL file needs its shared-memory file, which a read-only folder may not let
    // SQLite create; the main file alone still holds every checkpointed value.
    if (r.failure != PrefsFailure::None)
        r = OpenPrefsDatabase(path_, PrefsAccess::Snapshot, options_.vfs, 0);
    if (r.db) sqlite3_close(r.db);
    // Reports the error of the read-write open, not that of the last read attempt.
    if (r.failure != PrefsFailure::None) return RunInMemory(error);
    lastError_ = error;
    values_ = std::move(r.values);
    mode_ = Mode::ReadOnly;
    Debug::LogWarning("Preferences store " + path_ + " can't be written (" + error +
                      "); its values are read but changes will not be kept after this run");
}

void PrefsStore::RunInMemory(const std::string& error) {
    Debug::LogError("Preferences store " + path_ + " can't be opened (" + error +
                    "); settings will not be kept after this run");
    lastError_ = error;
    // Cleared after the log line, which still needs the path.
    path_.clear();
    values_.clear();
    mode_ = Mode::Memory;
}

PrefsStore::State PrefsStore::state() const {
    switch (mode_) {
        case Mode::Memory:
            return State::Memory;
        case Mode::ReadOnly:
            return State::ReadOnly;
        case Mode::File:
            break;
    }
    // Any one of these means that the last try left something to do: reading the file, switching
    // to WAL or writing changes.
    bool waiting = fileUnread_ || walPending_ || lastWriteFailure_ != PrefsFailure::None;
    return waiting ? State::Waiting : State::Persistent;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    // No conversion between kinds: after SetInt("volume", 1), GetFloat("volume") gives the default
    // although HasKey is true.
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

// dirty_ holds names only and the value is looked up at the write, so a key set ten times between
// flushes is written once, with its last value.
void PrefsStore::Set(std::string_view key, PrefsValue v) {
    std::string k(key);
    values_[k] = std::move(v);
    dirty_.insert(std::move(k));
}
void PrefsStore::SetInt(std::string_view key, int v) {
    Set(key, PrefsValue{Kind::Int, v, 0, {}});
}
void PrefsStore::SetFloat(std::string_view key, float v) {
    Set(key, PrefsValue{Kind::Float, 0, v, {}});
}
void PrefsStore::SetString(std::string_view key, std::string_view v) {
    Set(key, PrefsValue{Kind::String, 0, 0, std::string(v)});
}
void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key is now in dirty_ but not in values_, which WritePrefsChanges reads as a delete.
    dirty_.insert(std::string(key));
}
void PrefsStore::DeleteAll() {
    values_.clear();
    // Earlier single changes are covered by clearing the table; keys set after this are marked
    // again and written after the clear.
    dirty_.clear();
    clearAll_ = true;
}

bool PrefsStore::Flush() {
    if (mode_ != Mode::File) {
        // Dropping the marks keeps hasPendingChanges from staying true for changes that have
        // nowhere to go. The values remain readable in memory.
        dirty_.clear();
        clearAll_ = false;
        return true;  // nothing can be written: the open said so once
    }
    return Write(options_.flushWaitMs, /*atExit=*/false);
}

// Runs in a fixed order: read a file still unread, retry WAL, then write. A failure returns before
// the pending marks are cleared, so the next call sends the same changes again.
bool PrefsStore::Write(int waitMs, bool atExit) {
    if (fileUnread_) {
        PrefsOpenResult r = OpenPrefsDatabase(path_, PrefsAccess::ReadWrite, options_.vfs, waitMs);
        if (r.failure != PrefsFailure::None) {
            // With nothing to save, a file that is still locked is no failure; fileUnread_ stays
            // set and the next flush tries again.
            if (!hasPendingChanges()) return true;
            NoteWriteFailure(r.failure, r.error, atExit);
            return false;
        }
        UseConnection(r);
        Debug::Log("Preferences store " + path_ +
                   " is free again: read its saved values under this run's changes");
    }
    // The connection keeps the wait it was opened with, up to a second by default, so each write
    // sets its own: short for Flush, long at exit.
    sqlite3_busy_timeout(db_, waitMs);
    // Comes before the check for changes, so that an empty flush also retries the switch. If it is
    // refused again, the write goes on in the current journal mode.
    if (walPending_ && SwitchToWal(db_)) walPending_ = false;
    if (!hasPendingChanges()) return true;
    std::string error;
    int rc = WritePrefsChanges(db_, values_, dirty_, clearAll_, !tableReady_, error);
    if (rc != SQLITE_OK) {
        NoteWriteFailure(ClassifySqliteResult(rc), error, atExit);
        return false;
    }
    if (lastWriteFailure_ != PrefsFailure::None)
        Debug::Log("Preferences store " + path_ + ": the changes kept back are written now");
    // Set only after the commit, because a rollback also undoes a table created in the same
    // transaction.
    tableReady_ = true;
    lastWriteFailure_ = PrefsFailure::None;
    lastError_.clear();
    dirty_.clear();
    clearAll_ = false;
    return true;
}

void PrefsStore::NoteWriteFailure(PrefsFailure failure, const std::string& error, bool atExit) {
    lastError_ = error;
    // At exit there is no next flush, so this is logged even if the same kind of failure was
    // reported before.
    if (atExit) {
        Debug::LogError("Preferences store " + path_ + ": the last changes can't be written (" +
                        error + ") and are lost; the file keeps the values of the last flush");
        return;
    }
    // Failures in the order busy, busy, full, busy log the first, third and fourth. A successful
    // write resets the kind to None, so a later failure is logged again.
    if (failure == lastWriteFailure_) return;  // already said
    lastWriteFailure_ = failure;
    std::string why;
    switch (failure) {
        case PrefsFailure::Busy:
            why = " is locked by another program";
            break;
        case PrefsFailure::DiskFull:
            why = " can't be written: the disk is full";
            break;
        case PrefsFailure::ReadOnly:
            why = " can't be written: it became read-only";
            break;
        default:
            why = ": write failed";
            break;
    }
    Debug::LogError("Preferences store " + path_ + why + " (" + error +
                    "); changes are kept for the next flush");
}
