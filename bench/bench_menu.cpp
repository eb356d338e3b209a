// The main menu as a player meets it: the zonefall process started with --headless --scene 1
// --frames 1 on a fresh profile, from process start to its first menu frame and exit; the
// same load in-process (a fresh run each time, sounds already made); and one wardrobe tab
// pressed on the real scene (the panel shown, its items' rank checks and the saved item's
// selection started, and the frame that runs them).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

extern char** environ;

namespace {
struct Folder {
    std::string path;
    explicit Folder(const char* what) {
        std::string tmpl = std::string("/tmp/zonefall-bench-menu-") + what + "-XXXXXX";
        path = mkdtemp(tmpl.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// One process to its first menu frame; false unless it started and exited with 0.
bool LaunchMenu() {
    Folder profile("profile");
    std::string bin = ZONEFALL_BIN, headless = "--headless", scene = "--scene", one = "1",
                frames = "--frames", flag = "--profile";
    char* argv[] = {bin.data(), headless.data(), scene.data(),        one.data(), frames.data(),
                    one.data(), flag.data(),     profile.path.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const bool ok = posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ) == 0 &&
                    waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    return ok;
}

void PressAt(GameObject* control) {
    Vector2 at = static_cast<RectTransform*>(control->transform())->screenRect().center();
    EventSystem::current()->PointerDown(0, at);
    EventSystem::current()->PointerUp(0, at);
}
}  // namespace

static void BM_MenuLaunchToFirstFrame(benchmark::State& state) {
    Folder cache("cache");
    setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
    if (!LaunchMenu()) {  // makes the sounds' cache
        state.SkipWithError("zonefall did not run");
        return;
    }
    for (auto _ : state)
        if (!LaunchMenu()) {
            state.SkipWithError("zonefall failed");
            break;
        }
}
BENCHMARK(BM_MenuLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MenuLoadToFirstFrameInProcess(benchmark::State& state) {
    Folder cache("cache");
    auto load = [&] {
        Folder profile("profile");
        Runtime rt;
        PrefsSystem::Install(rt, profile.path);
        Scenes::SetCacheDir(rt, cache.path);
        Scenes::RegisterAll(rt);
        rt.LoadSceneImmediate(Scenes::Menu);
        rt.RunFrame();
    };
    load();  // the sounds of this process
    for (auto _ : state) load();
}
BENCHMARK(BM_MenuLoadToFirstFrameInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pressing JACKET and FACE in turn, so that every press switches the panel.
static void BM_WardrobeTab(benchmark::State& state) {
    Folder cache("cache"), profile("profile");
    Runtime rt;
    PrefsSystem::Install(rt, profile.path);
    Scenes::SetCacheDir(rt, cache.path);
    Scenes::RegisterAll(rt);
    PlayerPrefs::SetInt("InitValues", 1);  // no prompt over the wardrobe
    PlayerPrefs::SetInt("Rate", 1);
    PlayerPrefs::SetInt("msg1", 1);
    rt.LoadSceneImmediate(Scenes::Menu);
    rt.RunFrame();
    Transform* menu = GameObject::Find("Menu")->transform();
    PressAt(menu->Find("Main/Wardrobe")->gameObject());
    rt.RunFrames(30);
    GameObject* tabs[] = {menu->Find("Wardrobe/TabJACKET")->gameObject(),
                          menu->Find("Wardrobe/TabFACE")->gameObject()};
    int k = 0;
    for (auto _ : state) {
        PressAt(tabs[k ^= 1]);
        rt.RunFrame();
    }
}
BENCHMARK(BM_WardrobeTab)->Unit(benchmark::kMicrosecond);
