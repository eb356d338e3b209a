// Opening links: each allowed address reaches the desktop's opener verbatim as its one
// argument, never through a shell; everything else is refused with a log line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/device/LinkOpening.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// A recording opener first on PATH: it writes its argument count and its arguments, each
// ended by a NUL byte, to a file, one file per call.
struct RecordingOpener {
    TempDir dir;
    // Copied into a string because a later setenv may invalidate the pointer from getenv. The null
    // check matters as well, since a std::string cannot be built from null.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    int calls = 0;
    RecordingOpener() {
        const std::string script = dir.str() + "/xdg-open";
        // The shell's process id, $$, names the file of a call. The record is written under a .tmp
        // name and renamed when complete, so that NextCall cannot pick up half of it.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "out=\"" << dir.str() << "/call-$$\"\n"
                              << "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                              << "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.tmp\"; done\n"
                              << "mv \"$out.tmp\" \"$out\"\n";
        // Without the execute bit the script could not be launched by name.
        chmod(script.c_str(), 0755);
        // The script's directory comes first so that it is found before a real xdg-open; the old
        // entries stay because the script itself needs mv.
        setenv("PATH", (dir.str() + ":" + oldPath).c_str(), 1);
    }
    ~RecordingOpener() { setenv("PATH", oldPath.c_str(), 1); }
    // The next recorded call's text, waiting up to 5 s for the opener to run.
    std::string NextCall() {
        for (int i = 0; i < 500; ++i) {
            for (const auto& e : std::filesystem::directory_iterator(dir.str())) {
                const std::string name = e.path().filename().string();
                if (name.rfind("call-", 0) != 0 || name.find(".tmp") != std::string::npos)
                    continue;
                std::ifstream in(e.path(), std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                // Removed once read, so that the next call of this method returns the next record
                // and not this one again.
                std::filesystem::remove(e.path());
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Empty text cannot be mistaken for a record, which starts with the argument count.
        return "";
    }
};
}  // namespace

TEST(LinkOpeningTest, AllowedAddressesReachTheOpenerVerbatimAsOneArgument) {
    RecordingOpener opener;
    TempDir marks;
    const std::string mark = marks.str() + "/ran";
    // The addresses carry characters a shell would act on: &, ;, $( ), a quote and backticks. The
    // upper-case scheme is allowed too and must arrive without being lowered.
    const std::string cases[] = {
        "https://example.com/page?a=1&b=2",
        "http://example.com/x;touch" + mark,
        "https://example.com/$(touch" + mark + ")",
        "market://details?id=zonefall'&touch" + mark,
        "HTTPS://EXAMPLE.COM/`touch" + mark + "`",
    };
    for (const std::string& url : cases) {
        ASSERT_EQ(LinkOpening::Open(url), LinkOpening::Result::Opened) << url;
        // The NUL is appended as a one-character string because the literal "\0" would be taken as
        // empty text.
        EXPECT_EQ(opener.NextCall(), "1\n" + url + std::string(1, '\0')) << url;
    }
    EXPECT_FALSE(std::filesystem::exists(mark)) << "a shell ran part of an address";
}

TEST(LinkOpeningTest, OtherAddressesAreRefusedWithALogLine) {
    // An address let through by mistake would reach the recording script and not the desktop.
    RecordingOpener opener;
    const std::string cases[] = {"",
                                 "file:///etc/passwd",
                                 "javascript:alert(1)",
                                 " https://x",
                                 "-h",
                                 "https://x\nhttps://y",
                                 "https://x\ty",
                                 "https://" + std::string(3000, 'a'),
                                 "ftp://example.com"};
    for (const std::string& url : cases) {
        LogCapture log;
        EXPECT_EQ(LinkOpening::Open(url), LinkOpening::Result::Refused) << url;
        EXPECT_TRUE(log.Contains("Link not opened")) << url;
    }
    EXPECT_EQ(LinkOpening::Problem("https://" + std::string(2040, 'a')), "");
    EXPECT_NE(LinkOpening::Problem("https://" + std::string(2041, 'a')), "");
}

TEST(LinkOpeningTest, AMissingOpenerIsALogLine) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    TempDir empty;
    // A PATH made of one empty directory leaves no xdg-open to find.
    setenv("PATH", empty.str().c_str(), 1);
    LogCapture log;
    EXPECT_EQ(LinkOpening::Open("https://example.com"), LinkOpening::Result::OpenerFailed);
    EXPECT_TRUE(log.Contains("xdg-open could not start"));
    // The checks above are EXPECTs, which carry on after a failure, so PATH is put back either
    // way.
    setenv("PATH", oldPath.c_str(), 1);
}
