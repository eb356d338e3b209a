// A warm launch of the match as a player pays it: the real zonefall process started with
// --headless --scene 2 --frames 1 (navigation mesh, map and sounds already in its cache
// folder, a fresh profile), from process start until it has run its first match frame and
// exited. Beside it the same load in-process, where the map and sounds stay in memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"

extern char** environ;

namespace {
std::string TempDir(const char* what) {
    std::string tmpl = std::string("/tmp/zonefall-bench-") + what + "-XXXXXX";
    return mkdtemp(tmpl.data());
}

// The folders one launch uses: a cache kept warm across launches, a profile made afresh.
struct LaunchFolders {
    std::string cacheHome = TempDir("cache");
    ~LaunchFolders() { std::filesystem::remove_all(cacheHome); }
};

// Runs zonefall once with args and waits for it; false when it could not start or failed.
bool Launch(const LaunchFolders& folders, const std::vector<std::string>& args) {
    const std::string profile = TempDir("profile");
    std::vector<std::string> argv = {ZONEFALL_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--profile", profile});
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0) env.emplace_back(*e);
    env.push_back("XDG_CACHE_HOME=" + folders.cacheHome);
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ok =
        rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::filesystem::remove_all(profile);
    return ok;
}

const std::vector<std::string> kFirstMatchFrame = {"--headless", "--scene", "2", "--frames", "1"};
}  // namespace

static void BM_WarmLaunchToFirstMatchFrame(benchmark::State& state) {
    LaunchFolders folders;
    if (!Launch(folders, kFirstMatchFrame)) {  // fills the cache
        state.SkipWithError("zonefall did not run");
        return;
    }
    for (auto _ : state)
        if (!Launch(folders, kFirstMatchFrame)) {
            state.SkipWithError("zonefall failed");
            break;
        }
}
BENCHMARK(BM_WarmLaunchToFirstMatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same load without a new process: the map and the sounds made once stay in memory.
static void BM_MatchLoadAndFirstFrameInProcess(benchmark::State& state) {
    LaunchFolders folders;
    const std::string cache = folders.cacheHome + "/zonefall";
    const std::string profile = TempDir("profile");
    auto load = [&] {
        Runtime rt;
        PrefsSystem::Install(rt, profile);
        Scenes::SetCacheDir(rt, cache);
        Scenes::RegisterAll(rt);
        rt.LoadSceneImmediate(Scenes::Match);
        rt.RunFrame();
    };
    load();  // fills the cache and makes the map and sounds of this process
    for (auto _ : state) load();
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_MatchLoadAndFirstFrameInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
