// A full disk: the store keeps the file and its values, keeps changes pending, says so
// once, and writes them when there is room again.
#include <gtest/gtest.h>

#include <algorithm>

#include "FaultyVfs.h"
#include "PrefsTestFiles.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
struct DiskFullFixture : ::testing::Test {
    TempDir dir;
    std::string file = dir.str() + "/prefs.db";
    PrefsStore::Options options;
    void SetUp() override {
        FaultyVfs::Register();
        options.vfs = FaultyVfs::kName;
        options.openWaitMs = 100;
    }
    void TearDown() override { FaultyVfs::SetDiskFull(false); }
};

long CountLines(const LogCapture& log, std::string_view needle) {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [&](auto& l) { return l.second.find(needle) != std::string::npos; });
}
}  // namespace

TEST_F(DiskFullFixture, FlushesOnAFullDiskKeepTheChangesUntilThereIsRoom) {
    WriteProfile(dir.str());
    auto s = PrefsStore::Open(dir.str(), options);
    ASSERT_EQ(s->state(), PrefsStore::State::Persistent);
    LogCapture log;
    FaultyVfs::SetDiskFull(true);
    s->SetInt("Coin", 5015);
    EXPECT_FALSE(s->Flush());
    s->SetInt("Rank", 4);
    EXPECT_FALSE(s->Flush());
    EXPECT_TRUE(s->hasPendingChanges());
    EXPECT_EQ(s->state(), PrefsStore::State::Waiting);
    EXPECT_EQ(CountLines(log, "the disk is full"), 1);
    EXPECT_EQ(Rows(file),
              (std::vector<std::string>{"Coin|int|5000", "NAME|string|Ada", "Rank|int|3"}));

    FaultyVfs::SetDiskFull(false);
    EXPECT_TRUE(s->Flush());
    EXPECT_EQ(s->state(), PrefsStore::State::Persistent);
    EXPECT_EQ(Rows(file),
              (std::vector<std::string>{"Coin|int|5015", "NAME|string|Ada", "Rank|int|4"}));
    EXPECT_EQ(FilesMovedAside(dir.path), 0);
}

TEST_F(DiskFullFixture, OpeningOnAFullDiskReadsTheValuesAndKeepsTheFile) {
    struct Case {
        const char* what;
        bool existingProfile;
    } cases[] = {{"an existing profile", true}, {"a first launch", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        std::string path = folder.str() + "/prefs.db";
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
        EXPECT_TRUE(s->Flush());
        s.reset();
        auto again = PrefsStore::Open(folder.str());
        EXPECT_EQ(again->GetInt("Rank"), 5);
        EXPECT_EQ(again->GetInt("Coin"), c.existingProfile ? 5000 : 0);
        EXPECT_EQ(FilesMovedAside(folder.path), 0);
    }
}
