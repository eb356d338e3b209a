// Two first launches on one new profile folder at once: both get a working store and
// neither mistakes the other's half-created file for a damaged one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "PrefsTestHelpers.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace {
// Forks a launch that waits on go, opens the store, writes its own key and flushes.
// Exit code 0 when the store was persistent and the flush succeeded.
pid_t Launch(const std::string& folder, const int go[2], const std::string& key) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    close(go[1]);
    char c;
    (void)!read(go[0], &c, 1);
    auto s = PrefsStore::Open(folder);
    s->SetInt(key, 1);
    bool ok = s->persistent() && s->Flush();
    _exit(ok ? 0 : 1);
}
}  // namespace

TEST(FirstLaunchRaceTest, TwoLaunchesOnANewFolderNeverMoveAFileAside) {
    const int trials = 30;
    int movedAside = 0, failedLaunches = 0, lostKeys = 0;
    for (int t = 0; t < trials; ++t) {
        TempDir dir;
        std::string folder = dir.str() + "/profile";
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t a = Launch(folder, go, "a");
        pid_t b = Launch(folder, go, "b");
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        close(go[1]);  // both launches start now
        for (pid_t p : {a, b}) {
            int status = 0;
            waitpid(p, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedLaunches;
        }
        close(go[0]);
        if (FilesMovedAside(folder) > 0) ++movedAside;
        auto s = PrefsStore::Open(folder);
        if (s->GetInt("a") != 1 || s->GetInt("b") != 1) ++lostKeys;
    }
    EXPECT_EQ(movedAside, 0) << "trials with a file moved aside, of " << trials;
    EXPECT_EQ(failedLaunches, 0) << "launches without a working store";
    EXPECT_EQ(lostKeys, 0) << "trials where a launch's flushed key is missing";
}
