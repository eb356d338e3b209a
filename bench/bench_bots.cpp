// Awake bots fighting in front of the camera: whole frames of ten, one Update1 of an engaged
// bot, and fights of 2 to 100 bots (cost per bot and real-time factor).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BotFightScene.h"

namespace {
using WallClock = std::chrono::steady_clock;
constexpr double kFrameUs = 1e6 / 60.0;
// The scene plays the fight while the bots' own decisions, movement and combat do not;
// false measures the bots' own AI (with the scene's pass it would run twice).
constexpr bool kScriptedFight = false;
const BotFightScene::Options kFight{.scriptedFight = kScriptedFight};

double Microseconds(WallClock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Mean of `frames` frames of the scene as it stands, in µs.
double MeanFrameUs(Runtime& rt, int frames) {
    const auto start = WallClock::now();
    rt.RunFrames(frames);
    return Microseconds(WallClock::now() - start) / frames;
}
}  // namespace

// A whole frame with ten awake bots fighting in pairs, all running the hand and aim pass.
static void BM_TenBotsFightingFrame(benchmark::State& state) {
    BotFightScene scene(10, kFight);
    Runtime& rt = scene.runtime();
    for (auto _ : state) rt.RunFrame();
    state.counters["awake"] = scene.awake();
    state.counters["aiming"] = scene.aiming();
}
BENCHMARK(BM_TenBotsFightingFrame)->Unit(benchmark::kMicrosecond);

// The same with the look-at solver solved each frame as well.
static void BM_TenBotsFightingFrameLookAtSolved(benchmark::State& state) {
    BotFightScene scene(10, {.scriptedFight = kScriptedFight, .solveLookAt = true});
    Runtime& rt = scene.runtime();
    for (auto _ : state) rt.RunFrame();
    state.counters["aiming"] = scene.aiming();
}
BENCHMARK(BM_TenBotsFightingFrameLookAtSolved)->Unit(benchmark::kMicrosecond);

// One Update1 of an engaged bot, ten bots in the list; the world moves on between them.
static void BM_EngagedBotUpdate1(benchmark::State& state) {
    BotFightScene scene(10, kFight);
    Runtime& rt = scene.runtime();
    const auto& bots = scene.bots();
    size_t next = 0;
    for (auto _ : state) {
        rt.RunFrame();
        AIController* bot = bots[next++ % bots.size()];
        const auto start = WallClock::now();
        bot->Update1();
        state.SetIterationTime(std::chrono::duration<double>(WallClock::now() - start).count());
    }
    state.counters["awake"] = scene.awake();
}
BENCHMARK(BM_EngagedBotUpdate1)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Fights of N bots: the frame, the cost each bot adds over the scene without bots, and how
// many times faster than real time a 60 fps match of them runs.
static void BM_BotFight(benchmark::State& state) {
    const int n = (int)state.range(0);
    double emptyUs = 0;
    {
        BotFightScene empty(0);
        emptyUs = MeanFrameUs(empty.runtime(), 600);
    }
    BotFightScene scene(n, kFight);
    Runtime& rt = scene.runtime();
    WallClock::duration spent{};
    for (auto _ : state) {
        const auto start = WallClock::now();
        rt.RunFrame();
        spent += WallClock::now() - start;
    }
    const double frameUs = Microseconds(spent) / (double)state.iterations();
    state.counters["frame_us"] = frameUs;
    state.counters["empty_frame_us"] = emptyUs;
    state.counters["us_per_bot"] = (frameUs - emptyUs) / n;
    state.counters["x_realtime"] = kFrameUs / frameUs;
    state.counters["awake"] = scene.awake();
}
BENCHMARK(BM_BotFight)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);
