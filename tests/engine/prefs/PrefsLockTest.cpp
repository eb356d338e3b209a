// Another program holding prefs.db: the store keeps the file, reads what it can, and
// writes its changes once the file is free.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "PrefsTestHelpers.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
PrefsStore::Options ShortOpenWait() {
    PrefsStore::Options o;
    o.openWaitMs = 100;
    return o;
}

// Asks through a connection of its own. WAL mode is recorded in the file, so it shows here
// whichever connection set it. If the query fails the result stays empty and matches no mode.
std::string JournalMode(const std::string& file) {
    std::string mode;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(
        db, "PRAGMA journal_mode;",
        [](void* out, int, char** values, char**) {
            *(std::string*)out = values[0];
            // A nonzero return would make sqlite3_exec abort.
            return 0;
        },
        &mode, nullptr);
    sqlite3_close(db);
    return mode;
}

bool Has(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}
}  // namespace

TEST(PrefsLockTest, AFileHeldAtOpenIsKeptReadAndWrittenOnceFree) {
    // The first case updates values to themselves just to take the lock, which exclusive locking
    // mode then keeps after the transaction ends. In the last case BEGIN alone takes no lock; the
    // SELECT takes a shared one, which still lets others read but blocks the exclusive access
    // needed for the switch to WAL.
    struct Case {
        const char* what;
        bool rollbackJournal;  // the file is turned from WAL to a rollback journal first
        std::vector<std::string> held;
        PrefsStore::State stateWhileHeld;
        const char* log;
    } cases[] = {
        {"exclusive locking mode after a write",
         false,
         {"PRAGMA locking_mode=EXCLUSIVE;", "UPDATE prefs SET value = value WHERE key = 'Coin';"},
         PrefsStore::State::Waiting,
         "read-only snapshot"},
        {"an exclusive transaction on a rollback-journal file",
         true,
         {"BEGIN EXCLUSIVE;"},
         PrefsStore::State::Waiting,
         "read-only snapshot"},
        {"a reader on a rollback-journal file refusing the switch to WAL",
         true,
         {"BEGIN;", "SELECT count(*) FROM prefs;"},
         PrefsStore::State::Waiting,
         "keeps it out of WAL mode"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir.str() + "/prefs.db";
        WriteProfile(dir.str());
        if (c.rollbackJournal) {
            // Has to come before the other program connects, since leaving WAL mode needs the file
            // to itself.
            ASSERT_TRUE(RunSql(file, "PRAGMA journal_mode=DELETE;"));
        }
        OtherProgram other(file, c.held);

        LogCapture log;
        auto s = PrefsStore::Open(dir.str(), ShortOpenWait());
        EXPECT_EQ(s->state(), c.stateWhileHeld);
        EXPECT_TRUE(s->persistent());
        // Even while the file is held the stored values must be there, not defaults.
        EXPECT_EQ(s->GetInt("Coin"), 5000);
        EXPECT_EQ(s->GetString("NAME"), "Ada");
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_FALSE(log.Contains("damaged"));
        EXPECT_FALSE(log.Contains("moved"));

        // This change can't be written yet. It must wait in the store and reach the file with the
        // flush after the release.
        s->SetInt("Rank", 4);
        EXPECT_FALSE(s->Flush());
        EXPECT_TRUE(s->hasPendingChanges());

        other.Release();
        EXPECT_TRUE(s->Flush());
        EXPECT_EQ(s->state(), PrefsStore::State::Persistent);
        // The switch to WAL that the rollback-journal cases held up at the open must have been
        // made up for by now.
        EXPECT_EQ(JournalMode(file), "wal");
        s.reset();
        EXPECT_EQ(Rows(file),
                  (std::vector<std::string>{"Coin|int|5000", "NAME|string|Ada", "Rank|int|4"}));
        EXPECT_EQ(FilesMovedAside(dir.path), 0);
    }
}

TEST(PrefsLockTest, AFileAnotherProgramIsStillCreatingIsReadOnceFree) {
    // A new file whose first transaction another program still holds: nothing to read yet.
    TempDir dir;
    std::string file = dir.str() + "/prefs.db";
    // Keeps the file out of WAL mode, where a reader could get past the writer. With a rollback
    // journal the exclusive transaction below shuts readers out completely.
    ASSERT_TRUE(RunSql(file, "PRAGMA journal_mode=DELETE;"));
    OtherProgram other(
        file, {"BEGIN EXCLUSIVE;", "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);",
               "INSERT INTO prefs VALUES('Coin', 'int', 7);"});
    LogCapture log;
    auto s = PrefsStore::Open(dir.str(), ShortOpenWait());
    EXPECT_EQ(s->state(), PrefsStore::State::Waiting);
    // The default, as the other program's 7 is not committed yet.
    EXPECT_EQ(s->GetInt("Coin"), 0);
    EXPECT_TRUE(log.Contains("locked by another program"));
    s->SetInt("Rank", 1);
    EXPECT_FALSE(s->Flush());
    // SQLite rolls back an open transaction when its connection closes, so the table and its row
    // must be committed before the release.
    ASSERT_EQ(sqlite3_exec(other.db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    other.Release();
    EXPECT_TRUE(s->Flush());
    // The other program's value is read now, under this run's changes.
    EXPECT_EQ(s->GetInt("Coin"), 7);
    // Both rows must be there: writing the pending Rank must not replace what the other program
    // created.
    EXPECT_TRUE(Has(Rows(file), "Rank|int|1"));
    EXPECT_TRUE(Has(Rows(file), "Coin|int|7"));
}
