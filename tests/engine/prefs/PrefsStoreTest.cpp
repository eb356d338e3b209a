// The preferences store: typed reads, flush-only durability, crash safety, damaged files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "PrefsTestHelpers.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Each key goes through the three typed getters, so a value stored as one kind has to read as the
// default of the other two. For example "i" holds the int 4, yet GetFloat gives 0 and GetString
// gives an empty string; nothing is converted.
TEST(PrefsStoreTest, AbsentAndMistypedKeysReadTheDefault) {
    auto s = PrefsStore::Open("");
    s->SetInt("i", 4);
    s->SetFloat("f", 0.6f);
    // Pasted into a statement, this text would close its quoted literal and start a second
    // command. It has to come back character for character.
    s->SetString("s", "x'); DROP TABLE prefs; --");
    struct Case {
        const char* key;
        int i;
        float f;
        std::string str;
    } cases[] = {
        {"i", 4, 0.f, ""},
        {"f", 0, 0.6f, ""},
        {"s", 0, 0.f, "x'); DROP TABLE prefs; --"},
        {"missing", 0, 0.f, ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(s->GetInt(c.key), c.i) << c.key;
        EXPECT_EQ(s->GetFloat(c.key), c.f) << c.key;
        EXPECT_EQ(s->GetString(c.key), c.str) << c.key;
    }
    // The caller's default replaces the built-in 0 for a key that isn't there.
    EXPECT_EQ(s->GetInt("missing", 9), 9);
}

TEST(PrefsStoreTest, WritesReachTheFileOnlyAtFlushInOneTable) {
    TempDir dir;
    std::string file = dir.str() + "/prefs.db";
    {
        auto s = PrefsStore::Open(dir.str());
        s->SetInt("Coin", 15);
        s->SetFloat("SFX", 0.6f);
        s->SetString("NAME", "Ünïcode ✓");
        // Rows reads through a connection of its own and returns an empty list when the file or
        // table doesn't exist, so this holds whether or not Open has already created them.
        EXPECT_TRUE(Rows(file).empty());
        ASSERT_TRUE(s->Flush());
        EXPECT_EQ(Rows(file), (std::vector<std::string>{"Coin|int|15", "NAME|string|Ünïcode ✓",
                                                        "SFX|float|0.6"}));
        s->DeleteKey("Coin");
        s->SetInt("Rank", 2);
        EXPECT_EQ(Rows(file).size(), 3u);
    }  // closing flushes the rest
    // The pending delete and the new key arrive together at close: Coin is gone and Rank is there.
    EXPECT_EQ(Rows(file),
              (std::vector<std::string>{"NAME|string|Ünïcode ✓", "Rank|int|2", "SFX|float|0.6"}));
    // A second store has nothing but the file to read from, so exact equality here shows that the
    // float and the non-ASCII text survive the round trip.
    auto again = PrefsStore::Open(dir.str());
    EXPECT_EQ(again->GetFloat("SFX"), 0.6f);
    EXPECT_EQ(again->GetString("NAME"), "Ünïcode ✓");
}

// SIGKILL can't be caught, so no destructor or exit handler gets a chance to flush in the child.
// What the parent finds afterwards is what the explicit Flush had put on disk.
TEST(PrefsStoreTest, AKilledProcessLeavesExactlyTheFlushedValues) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = PrefsStore::Open(dir.str());
        for (int i = 0; i < 30; ++i) s->SetInt("k" + std::to_string(i), i);
        s->SetString("NAME", "flushed");
        s->Flush();
        s->SetString("NAME", "not flushed");
        s->SetInt("late", 1);
        // The byte tells the parent that the flush and both later writes are done. Without it the
        // kill could land before the flush.
        char c = 'x';
        (void)!write(ready[1], &c, 1);
        // The child has to stay here: leaving the block would destroy the store, which flushes,
        // and would run the parent's checks in the child too.
        for (;;) pause();
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone means its open files and locks are released before the store
    // is opened again.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);

    LogCapture log;
    auto s = PrefsStore::Open(dir.str());
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->GetString("NAME"), "flushed");
    EXPECT_FALSE(s->HasKey("late"));
    for (int i = 0; i < 30; ++i) EXPECT_EQ(s->GetInt("k" + std::to_string(i)), i);
    EXPECT_FALSE(log.Contains("unreadable"));
}

namespace {
// A valid profile whose header and schema page are intact but whose table pages are not.
void WriteProfileWithDamagedPages(const std::string& folder) {
    {
        // The inner block closes the store first, so the values are in the file before it is
        // overwritten. 200 strings of 100 characters come to 20,000 bytes, enough to reach well
        // past the range damaged below.
        auto s = PrefsStore::Open(folder);
        for (int i = 0; i < 200; ++i)
            s->SetString("item" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    // Opening for both in and out keeps the existing contents; out alone would truncate the file.
    // Bytes 0 to 4095 survive and bytes 4096 to 12287 become 'Z'.
    std::fstream f(folder + "/prefs.db", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096);
    f << std::string(2 * 4096, 'Z');
}
}  // namespace

TEST(PrefsStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& folder);
    } cases[] = {
        {"garbage bytes",
         [](const std::string& folder) {
             std::ofstream f(folder + "/prefs.db", std::ios::binary);
             f << "this is not a database, just some bytes that a bad disk left behind";
         }},
        {"a valid header with damaged pages", WriteProfileWithDamagedPages},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.damage(dir.str());
        // The capture has to exist before Open, because the damage is found and logged while
        // opening.
        LogCapture log;
        auto s = PrefsStore::Open(dir.str());
        EXPECT_EQ(s->state(), PrefsStore::State::Persistent);
        EXPECT_TRUE(log.Contains("is damaged"));
        EXPECT_TRUE(log.Contains("moved it to"));
        // The fresh store takes over nothing from the damaged file, not even in the case where
        // item0 was once a valid row.
        EXPECT_FALSE(s->HasKey("item0"));
        EXPECT_EQ(s->GetInt("InitValues"), 0);
        s->SetInt("InitValues", 1);
        EXPECT_TRUE(s->Flush());
        EXPECT_EQ(FilesMovedAside(dir.path), 1);
        EXPECT_EQ(Rows(dir.str() + "/prefs.db"), (std::vector<std::string>{"InitValues|int|1"}));
    }
}

TEST(PrefsStoreTest, AnUnusableFolderFallsBackToMemory) {
    LogCapture log;
    // The kernel doesn't let directories be created under /proc, even by root, so the folder can't
    // come into being.
    auto s = PrefsStore::Open("/proc/zonefall-cannot-exist");
    EXPECT_FALSE(s->persistent());
    s->SetInt("a", 1);
    // In memory mode a flush reports success although nothing goes to disk, so callers needn't
    // treat it as a failure.
    EXPECT_TRUE(s->Flush());
    EXPECT_EQ(s->GetInt("a"), 1);
    EXPECT_TRUE(log.Contains("can't be opened"));
}
