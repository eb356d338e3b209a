// The player in a headless match frame: its behaviours, orbit camera, animation and IK,
// with the player running, sprinting, turning and jumping by scripted input on the match
// map. The bots are taken off the map so the frames differ only by the player; the cost
// of the player is BM_MatchFramePlayerRunning minus BM_MatchFrameWithoutPlayer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "MatchBenchScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/player/ThirdPersonOrbitCam.h"

namespace {
// Frames of one input cycle: run forward, sprint, turn, run back, jump (60 fps).
constexpr int kCycleFrames = 480;

// The next frame's controls at `frame` of the cycle; the player stays near its spawn point.
void DriveRunner(ScriptedInput& input, int frame) {
    switch (frame) {
        case 0:
            input.SetAxis("Vertical", 1.f);
            break;
        case 60:
            input.Press("Sprint");
            break;
        case 180:
            input.Release("Sprint");
            input.SetAxis("Horizontal", 1.f);
            break;
        case 240:
            input.SetAxis("Horizontal", 0.f);
            input.SetAxis("Vertical", -1.f);
            break;
        case 300:
            input.Press("Sprint");
            break;
        case 420:
            input.Release("Sprint");
            input.Press("Jump");
            break;
        case 422:
            input.Release("Jump");
            break;
    }
    // A steady slow look around, as a player's mouse would give.
    input.SetAxis("Mouse X", frame < kCycleFrames / 2 ? 0.5f : -0.5f);
}

void TakeBotsOffTheMap(GameController& gc) {
    gc.StopAllSequences();  // no more releases from the pool
    for (auto& bot : gc.enemy)
        if (bot) bot->gameObject()->SetActive(false);
}

void PlayerFrame(benchmark::State& state, bool withPlayer) {
    const std::string profile = TempProfile();
    {
        Runtime rt;
        LoadMatchScene(rt, profile);
        rt.RunFrames(2);
        TakeBotsOffTheMap(*GameObject::Find("GameController")->GetComponent<GameController>());
        GameObject* player = GameObject::Find("Player");
        ScriptedInput& input = InputSystem::Install(rt)->scripted();
        if (!withPlayer) {
            GameObject::Find("Main Camera")->GetComponent<ThirdPersonOrbitCam>()->SetEnabled(false);
            player->SetActive(false);
        }
        // One whole cycle first, so the measured frames start from a moving player.
        int frame = 0;
        for (; frame < kCycleFrames; ++frame) {
            DriveRunner(input, frame);
            rt.RunFrame();
        }
        // Ground covered per game second shows that the measured player really runs.
        Vector3 last = player->transform()->position();
        double path = 0, seconds = 0;
        for (auto _ : state) {
            DriveRunner(input, frame++ % kCycleFrames);
            rt.RunFrame();
            Vector3 now = player->transform()->position();
            path += std::hypot(now.x - last.x, now.z - last.z);
            last = now;
            seconds += Time::deltaTime();
        }
        state.counters["m_per_s"] = seconds > 0 ? path / seconds : 0;
    }
    std::filesystem::remove_all(profile);
}
}  // namespace

static void BM_MatchFramePlayerRunning(benchmark::State& state) {
    PlayerFrame(state, true);
}
BENCHMARK(BM_MatchFramePlayerRunning)->Unit(benchmark::kMicrosecond);
static void BM_MatchFrameWithoutPlayer(benchmark::State& state) {
    PlayerFrame(state, false);
}
BENCHMARK(BM_MatchFrameWithoutPlayer)->Unit(benchmark::kMicrosecond);
