// A flush that can't write (another program's write lock, a full disk) returns at once,
// keeps the changes pending, says so once, and a later flush or the store closing at
// exit writes them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FaultyVfs.h"
#include "PrefsTestHelpers.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Each case blocks writing in one way and lifts the block in one of two ways, a new flush or the
// store closing. The file is checked after the block and again after the late write.
TEST(PrefsFlushTest, AFlushThatCannotWriteKeepsTheChangesForALaterWrite) {
    FaultyVfs::Register();
    struct Case {
        const char* what;
        const char* log;
        bool atExit;  // the store closes instead of flushing again
    } cases[] = {
        {"a held write lock, then a flush", "locked by another program", false},
        {"a held write lock, then the exit", "locked by another program", true},
        {"a full disk, then a flush", "the disk is full", false},
        {"a full disk, then the exit", "the disk is full", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir.str() + "/prefs.db";
        WriteProfile(dir.str());
        PrefsStore::Options options;
        options.vfs = FaultyVfs::kName;
        auto s = PrefsStore::Open(dir.str(), options);
        ASSERT_EQ(s->state(), PrefsStore::State::Persistent);
        LogCapture log;
        bool diskFull = std::string_view(c.log) == "the disk is full";
        {
            // Lives just for this block: the write lock ends with it at the closing brace. In the
            // disk-full cases it stays null.
            std::unique_ptr<OtherProgram> other;
            if (diskFull)
                FaultyVfs::SetDiskFull(true);
            else
                other = std::make_unique<OtherProgram>(
                    file, std::vector<std::string>{"BEGIN IMMEDIATE;"});
            // Two changes with a failed flush after each. The second failure must neither drop the
            // first change nor log the problem again, which the line count of 1 below checks.
            s->SetInt("Coin", 5015);
            EXPECT_FALSE(s->Flush());
            s->SetInt("Rank", 4);
            EXPECT_FALSE(s->Flush());
            EXPECT_TRUE(s->hasPendingChanges());
            EXPECT_EQ(s->state(), PrefsStore::State::Waiting);
            EXPECT_FALSE(s->lastError().empty());
            // Clears the flag in the lock cases too, where it was never set.
            FaultyVfs::SetDiskFull(false);
        }
        // Neither failed flush may leave a partial write, so the file still has the profile's
        // original rows.
        EXPECT_EQ(Rows(file),
                  (std::vector<std::string>{"Coin|int|5000", "NAME|string|Ada", "Rank|int|3"}));
        EXPECT_EQ(LogLinesWith(log, c.log), 1);
        if (c.atExit) {
            s.reset();
        } else {
            EXPECT_TRUE(s->Flush());
            EXPECT_EQ(s->state(), PrefsStore::State::Persistent);
            EXPECT_TRUE(log.Contains("kept back are written now"));
        }
        // Coin comes from the first failed flush and Rank from the second, so both must have been
        // kept.
        EXPECT_EQ(Rows(file),
                  (std::vector<std::string>{"Coin|int|5015", "NAME|string|Ada", "Rank|int|4"}));
        EXPECT_EQ(FilesMovedAside(dir.path), 0);
    }
}
