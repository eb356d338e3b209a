// The run's cache folder: a setting of one run, files that are checked whole before use, and
// content that is made again (with a log line) whenever its kept copy cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "content/map/MapData.h"
#include "content/map/MapDataCodec.h"
#include "content/scenes/CachedContent.h"
#include "content/scenes/Scenes.h"
#include "engine/core/CacheFile.h"
#include "engine/core/Runtime.h"
#include "support/LogCapture.h"
#include "support/SharedCache.h"
#include "support/TempDir.h"

// Takes the cache from its setting up to the content built on it. A Runtime holds the folder name,
// CacheFile saves and loads one versioned file in a folder, and CachedContent::Reuse chooses
// between the kept bytes and making the content again. The file tests save, damage and load,
// expecting a refusal with a reason; the reuse tests count both paths with a toy content and read
// the log. The last test applies the same path to the real match map in the shared cache.
TEST(CacheFolderTest, IsASettingOfOneRunOnly) {
    {
        // The inner scope ends this runtime before the next one exists, so a folder name stored
        // outside the runtime would show up in the second half.
        Runtime first;
        Scenes::SetCacheDir(first, "/tmp/zonefall-first-run");
        Scenes::RegisterAll(first);
        EXPECT_EQ(Scenes::CacheDir(first), "/tmp/zonefall-first-run");
    }
    Runtime next;
    EXPECT_EQ(Scenes::CacheDir(next), "");
    Scenes::RegisterAll(next);
    EXPECT_EQ(Scenes::CacheDir(next), "");
    // Setting it before or after the services are installed is the same.
    Scenes::SetCacheDir(next, "/tmp/zonefall-next-run");
    EXPECT_EQ(Scenes::CacheDir(next), "/tmp/zonefall-next-run");
}

namespace {
struct CacheFileTest : ::testing::Test {
    TempDir dir;
    // The zero in the middle catches code that treats the content as text: it would stop after
    // four of the 13 bytes.
    const std::vector<char> bytes{'z', 'o', 'n', 'e', 0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::string file() const { return CacheFile::PathOf(dir.str(), "piece"); }

    // Copies the bytes into out because kept ends with this call. On a refusal out stays as it was
    // and error holds whatever reason the load gave.
    bool Load(uint32_t version, std::vector<char>& out, std::string& error) const {
        CacheFile::Contents kept;
        if (!CacheFile::Load(dir.str(), "piece", version, kept, error)) return false;
        out.assign(kept.bytes().begin(), kept.bytes().end());
        return true;
    }
};

// Inverts all bits of one byte, so the value is sure to change (1 becomes 254) while the file
// keeps its length; a size check alone cannot notice it. Opening for both reading and writing
// keeps the rest of the file.
void FlipByteAt(const std::string& file, std::streamoff at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.read(&c, 1);
    c = (char)~c;
    // Reading moved the position one byte on, so without this seek the write would land on the
    // following byte. A file stream also needs a seek between a read and a write.
    f.seekp(at);
    f.write(&c, 1);
}
}  // namespace

TEST_F(CacheFileTest, KeptBytesComeBackWhole) {
    std::string error;
    ASSERT_TRUE(CacheFile::Save(dir.str(), "piece", 3, bytes, error)) << error;
    std::vector<char> out;
    ASSERT_TRUE(Load(3, out, error)) << error;
    EXPECT_EQ(out, bytes);
    EXPECT_TRUE(error.empty());
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CacheFileTest, UnusableFilesAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        uint32_t version;
        const char* error;  // empty: no file, no complaint
    };
    // The content starts at offset 16 and 8 bytes follow it, so the file is 16 + 13 + 8 = 37 bytes
    // long. Offset 16 + 5 is then the sixth content byte, and size - 1 = 36 is the last byte of
    // the checksum.
    const auto size = (std::streamoff)(16 + bytes.size() + 8);
    const Case cases[] = {
        {"no file", [](const std::string& f) { std::filesystem::remove(f); }, 3, ""},
        {"another version", [](const std::string&) {}, 4, "another format or version"},
        {"a flipped byte in the middle", [&](const std::string& f) { FlipByteAt(f, 16 + 5); }, 3,
         "damaged"},
        {"a flipped checksum byte", [&](const std::string& f) { FlipByteAt(f, size - 1); }, 3,
         "damaged"},
        {"a flipped magic byte", [](const std::string& f) { FlipByteAt(f, 0); }, 3,
         "another format"},
        {"cut short", [&](const std::string& f) { std::filesystem::resize_file(f, size - 3); }, 3,
         "truncated"},
        {"with stray bytes",
         [](const std::string& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xy"; },
         3, "truncated or has stray bytes"},
        {"empty", [](const std::string& f) { std::filesystem::resize_file(f, 0); }, 3, "truncated"},
        {"a folder in its place",
         [](const std::string& f) {
             // A folder cannot be created under a name that a file still holds, so the saved file
             // has to go first.
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         },
         3, "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Clears whatever the case before left, be it a file or a folder, so the cases do not
        // depend on their order. The error code overload reports a failure through ec instead of
        // throwing.
        std::filesystem::remove_all(file(), ec);
        std::string error;
        ASSERT_TRUE(CacheFile::Save(dir.str(), "piece", 3, bytes, error));
        c.damage(file());
        std::vector<char> out;
        EXPECT_FALSE(Load(c.version, out, error));
        // Searching for an empty text succeeds in any message, so the case without a complaint
        // needs the exact comparison instead.
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
}

TEST_F(CacheFileTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file stands where the folder should be, so nothing can be created beneath it.
    const std::string blocked = (dir.path / "file-in-the-way").string();
    std::ofstream(blocked) << "x";
    std::string error;
    EXPECT_FALSE(CacheFile::Save(blocked, "piece", 1, bytes, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

namespace {
// Counts what Reuse does with a toy piece of content.
struct ReuseTest : ::testing::Test {
    TempDir dir;
    int made = 0, adopted = 0;
    // Set to false, it makes the adopting callback refuse bytes that the file checks have already
    // accepted.
    bool decodes = true;
    std::vector<char> content{'a', 'b', 'c'};

    // Reuse gets two callbacks: the first is offered the kept bytes and may refuse them with a
    // reason, the second makes the content. Freshly made content is not handed to the first one,
    // which is why the opening step of the table expects made 1 and adopted 0.
    void Run(uint32_t version = 1) {
        CachedContent::Reuse(
            dir.str(), "toy", version,
            [this](std::span<const char> b, std::string& error) {
                if (!decodes) {
                    error = "not a toy";
                    return false;
                }
                EXPECT_EQ(std::vector<char>(b.begin(), b.end()), content);
                ++adopted;
                return true;
            },
            [this] {
                ++made;
                return content;
            });
    }
};
}  // namespace

TEST_F(ReuseTest, KeptContentIsUsedAndBadContentIsMadeAgainWithALogLine) {
    struct Case {
        const char* what;
        std::function<void()> before;
        int made, adopted;  // totals after the step
        const char* log;    // empty: no log line
    };
    const std::string file = CacheFile::PathOf(dir.str(), "toy");
    // The steps share one file and running totals, so their order matters: each finds what the
    // step before kept. Offset 17 is the second content byte, 'b'; flipping it raises made from 1
    // to 2, and the next step adopts the repaired file, raising adopted to 2.
    const Case cases[] = {
        {"nothing kept: made and kept", [] {}, 1, 0, ""},
        {"kept: used", [] {}, 1, 1, ""},
        {"damaged: made again", [&] { FlipByteAt(file, 17); }, 2, 1, "damaged"},
        {"kept again after the repair", [] {}, 2, 2, ""},
        {"does not decode: made again", [&] { decodes = false; }, 3, 2, "not a toy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // A new capture for each step, so a line logged by an earlier step cannot satisfy or spoil
        // this one.
        LogCapture log;
        Run();
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(adopted, c.adopted);
        if (*c.log) {
            EXPECT_TRUE(log.Contains(c.log));
            EXPECT_TRUE(log.Contains("making it again"));
        } else {
            EXPECT_TRUE(log.lines.empty());
        }
    }
    // With decoding allowed again, only the version can cause the refusal: the file was kept under
    // 1 and is now asked for under 2, so made goes from 3 to 4.
    decodes = true;
    LogCapture log;
    Run(2);  // a newer version of the content
    EXPECT_EQ(made, 4);
    EXPECT_TRUE(log.Contains("another format or version"));
}

TEST_F(ReuseTest, AnUnwritableFolderStillMakesTheContent) {
    const std::string blocked = (dir.path / "file-in-the-way").string();
    std::ofstream(blocked) << "x";
    LogCapture log;
    // The first callback would accept anything, so made being 1 shows that the content really came
    // from the second one, and that the failed save cost only a log line.
    CachedContent::Reuse(
        blocked, "toy", 1, [](std::span<const char>, std::string&) { return true; },
        [this] {
            ++made;
            return content;
        });
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(log.Contains("cache: cannot write"));
}

// The map kept in the test programs' shared cache must be what the generator makes now:
// when this fails, the map changed without a new kMatchMapVersion, and players would keep
// their old map and navigation mesh.
TEST(CachedMatchMapTest, KeptMapIsWhatTheGeneratorMakesNow) {
    const std::string dir = SharedTestCache();
    // Makes sure a map is kept before the load below; one kept by an earlier run may be used here,
    // which is how an unnoticed change comes to light.
    CachedContent::PrepareMatch(dir);
    CacheFile::Contents kept;
    std::string error;
    ASSERT_TRUE(CacheFile::Load(dir, "match-map", kMatchMapVersion, kept, error)) << error;
    EXPECT_EQ(std::vector<char>(kept.bytes().begin(), kept.bytes().end()),
              MapDataCodec::Encode(GenerateMatchMap()))
        << "raise kMatchMapVersion with every change to the map";
}
