// SIGTERM, SIGINT and SIGHUP (the terminal closing) end the run normally, so values written without
// a flush still reach the store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

TEST(TerminationTest, SignalsEndTheRunAndFlushTheStore) {
    // A new folder for each signal keeps a value saved in one round from passing the check in the
    // next.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        TempDir dir;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The handlers must be in place before the ready byte is sent, or the signal's default
            // action would kill the child.
            Application::InstallTerminationHandlers();
            {
                Runtime rt;
                PrefsSystem::Install(rt, dir.str());
                PlayerPrefs::SetString("NAME", "written before the signal");
                char c = 'x';
                (void)!write(ready[1], &c, 1);
                // The signal doesn't end the process itself; the loop sees the request between
                // frames and leaves the block, so Runtime is torn down in the usual way.
                while (!Application::quitRequested()) {
                    rt.RunFrame();
                    usleep(1000);
                }
            }
            // _exit runs no destructors, so the block above has to close first. It also keeps the
            // child out of the rest of the test.
            _exit(0);
        }
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        kill(child, sig);
        int status = 0;
        waitpid(child, &status, 0);
        close(ready[0]);
        close(ready[1]);
        // This is false when the signal itself killed the child, which tells a normal exit from a
        // sudden death.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        auto s = PrefsStore::Open(dir.str());
        EXPECT_EQ(s->GetString("NAME"), "written before the signal") << "signal " << sig;
    }
}
