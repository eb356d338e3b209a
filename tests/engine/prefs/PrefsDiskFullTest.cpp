// Opening on a full disk: the store keeps the file and its values and writes its changes
// when there is room again.
#include <gtest/gtest.h>

#include "FaultyVfs.h"
#include "PrefsTestHelpers.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
struct DiskFullFixture : ::testing::Test {
    TempDir dir;
    // Built from dir, so dir must stay declared above it.
    std::string file = dir.str() + "/prefs.db";
    PrefsStore::Options options;
    void SetUp() override {
        FaultyVfs::Register();
        options.vfs = FaultyVfs::kName;
        options.openWaitMs = 100;
    }
    // The flag outlives the test object, so it is cleared here even when a failed assertion leaves
    // a test early.
    void TearDown() override { FaultyVfs::SetDiskFull(false); }
};

}  // namespace

TEST_F(DiskFullFixture, OpeningOnAFullDiskReadsTheValuesAndKeepsTheFile) {
    struct Case {
        const char* what;
        bool existingProfile;
    } cases[] = {{"an existing profile", true}, {"a first launch", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        std::string path = folder.str() + "/prefs.db";
        // The profile is written before the disk fills up. It holds Coin 5000, Rank 3 and NAME
        // Ada.
        if (c.existingProfile) WriteProfile(folder.str());
        FaultyVfs::SetDiskFull(true);
        LogCapture log;
        auto s = PrefsStore::Open(folder.str(), options);
        EXPECT_TRUE(s->persistent());
        EXPECT_EQ(s->GetInt("Coin"), c.existingProfile ? 5000 : 0);
        EXPECT_FALSE(log.Contains("damaged"));
        s->SetInt("Rank", 5);
        EXPECT_FALSE(s->Flush());
        FaultyVfs::SetDiskFull(false);
        // Nothing is set again between the two flushes, so this passes only if the failed one kept
        // the change to Rank pending.
        EXPECT_TRUE(s->Flush());
        s.reset();
        // Opened without the options, so the values are read back from the file through the
        // default VFS after the first store has closed.
        auto again = PrefsStore::Open(folder.str());
        EXPECT_EQ(again->GetInt("Rank"), 5);
        EXPECT_EQ(again->GetInt("Coin"), c.existingProfile ? 5000 : 0);
        EXPECT_EQ(FilesMovedAside(folder.path), 0);
    }
}

TEST_F(DiskFullFixture, ClosingOnAFullDiskKeepsTheLastFlushAndSaysWhatIsLost) {
    WriteProfile(dir.str());
    auto s = PrefsStore::Open(dir.str(), options);
    // Set but never flushed: the closing store is the first to try to write it, and the disk is
    // full by then. The file must therefore still say 5000.
    s->SetInt("Coin", 5015);
    FaultyVfs::SetDiskFull(true);
    LogCapture log;
    s.reset();
    FaultyVfs::SetDiskFull(false);
    EXPECT_TRUE(log.Contains("can't be written"));
    EXPECT_TRUE(log.Contains("the file keeps the values of the last flush"));
    EXPECT_EQ(Rows(file),
              (std::vector<std::string>{"Coin|int|5000", "NAME|string|Ada", "Rank|int|3"}));
}
