// A profile that can't be written: the saved values are read, the file is left alone,
// and the log says changes will not be kept. File modes don't bind root, so each case
// runs in a child process that drops to the unprivileged user when started as root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "PrefsTestHelpers.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
constexpr uid_t kUnprivileged = 65534;

// Runs body in a child process that file modes bind; returns what body returned, or
// nullopt when no such process can be made here.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(out[0]);
        bool dropped = geteuid() != 0 || (setgid(kUnprivileged) == 0 && setuid(kUnprivileged) == 0);
        std::string result = dropped ? "ran\n" + body() : "";
        (void)!write(out[1], result.data(), result.size());
        _exit(0);
    }
    close(out[1]);
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) result.append(buf, n);
    close(out[0]);
    waitpid(child, nullptr, 0);
    if (result.rfind("ran\n", 0) != 0) return std::nullopt;
    return result.substr(4);
}

// Hands folder and its files to the unprivileged user (when root) and sets their modes.
void Prepare(const TempDir& dir, const std::filesystem::path& folder, mode_t folderMode,
             mode_t fileMode) {
    chmod(dir.path.c_str(), 0755);
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        if (geteuid() == 0) (void)!chown(e.path().c_str(), kUnprivileged, kUnprivileged);
        chmod(e.path().c_str(), fileMode);
    }
    if (geteuid() == 0) (void)!chown(folder.c_str(), kUnprivileged, kUnprivileged);
    chmod(folder.c_str(), folderMode);
}

// What a launch on folder sees: its state, two values, whether a flush claims success,
// and every log line.
std::string Launch(const std::string& folder) {
    LogCapture log;
    auto s = PrefsStore::Open(folder);
    std::ostringstream out;
    out << "state " << (int)s->state() << "\ncoin " << s->GetInt("Coin") << "\nname "
        << s->GetString("NAME") << "\n";
    s->SetInt("Coin", 1);
    s->Flush();
    s.reset();
    for (auto& [level, line] : log.lines) out << line << "\n";
    return out.str();
}

bool Says(const std::string& seen, const std::string& what) {
    return seen.find(what) != std::string::npos;
}
}  // namespace

TEST(PrefsReadOnlyTest, AProfileThatCannotBeWrittenIsReadAndLeftAlone) {
    struct Case {
        const char* what;
        mode_t folderMode, fileMode;
    } cases[] = {
        {"a read-only folder", 0555, 0644},
        {"a read-only file", 0755, 0444},
        {"a read-only file in a read-only folder", 0555, 0444},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        auto folder = dir.path / "profile";
        WriteProfile(folder.string());
        Prepare(dir, folder, c.folderMode, c.fileMode);
        auto seen = RunUnprivileged([&] { return Launch(folder.string()); });
        chmod(folder.c_str(), 0755);
        if (!seen) GTEST_SKIP() << "no process that file modes bind can be started here";
        EXPECT_TRUE(Says(*seen, "state " + std::to_string((int)PrefsStore::State::ReadOnly)))
            << *seen;
        EXPECT_TRUE(Says(*seen, "coin 5000")) << *seen;
        EXPECT_TRUE(Says(*seen, "name Ada")) << *seen;
        EXPECT_TRUE(Says(*seen, "changes will not be kept")) << *seen;
        EXPECT_FALSE(Says(*seen, "moved")) << *seen;
        EXPECT_FALSE(Says(*seen, "damaged")) << *seen;
        EXPECT_EQ(Rows((folder / "prefs.db").string()),
                  (std::vector<std::string>{"Coin|int|5000", "NAME|string|Ada", "Rank|int|3"}));
        EXPECT_EQ(FilesMovedAside(folder), 0);
    }
}

TEST(PrefsReadOnlyTest, ADamagedFileThatCannotBeMovedIsLeftAsItIs) {
    TempDir dir;
    auto folder = dir.path / "profile";
    std::filesystem::create_directories(folder);
    const std::string garbage = "not a database: bytes a bad disk left behind";
    std::ofstream(folder / "prefs.db", std::ios::binary) << garbage;
    Prepare(dir, folder, 0555, 0644);
    auto seen = RunUnprivileged([&] { return Launch(folder.string()); });
    chmod(folder.c_str(), 0755);
    if (!seen) GTEST_SKIP() << "no process that file modes bind can be started here";
    EXPECT_TRUE(Says(*seen, "state " + std::to_string((int)PrefsStore::State::Memory))) << *seen;
    EXPECT_TRUE(Says(*seen, "can't be moved aside")) << *seen;
    EXPECT_FALSE(Says(*seen, "moved it to")) << *seen;
    std::ifstream in(folder / "prefs.db", std::ios::binary);
    std::string left((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(left, garbage);
    EXPECT_EQ(FilesMovedAside(folder), 0);
}
