// Engine core costs: per-frame behaviour updates, resumed sequences, store flushes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"

namespace {
// The update is a single addition, so the frame time is nearly all the engine's cost of reaching
// 10000 behaviours.
class Spinner : public Behaviour {
    ZF_COMPONENT(Spinner)
  public:
    float angle = 0;
    void Update() override { angle += 1.f; }
};

class Waiter : public Behaviour {
    ZF_COMPONENT(Waiter)
  public:
    int n = 0;
    // Never finishes: each resume adds one to n and suspends again, so the number of live
    // sequences stays constant during the run.
    Sequence Loop() {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }
};
}  // namespace

static void BM_FrameWith10000Updates(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 10000; ++i) GameObject::Create("b")->AddComponent<Spinner>();
    // The first frame includes start-up work for the new objects, so it is run before timing
    // begins.
    rt.RunFrame();
    for (auto _ : state) rt.RunFrame();
}
BENCHMARK(BM_FrameWith10000Updates)->Unit(benchmark::kMicrosecond);

static void BM_FrameResuming10000Sequences(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 10000; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartSequence(w->Loop());
    }
    rt.RunFrame();
    for (auto _ : state) rt.RunFrame();
}
BENCHMARK(BM_FrameResuming10000Sequences)->Unit(benchmark::kMicrosecond);

static void BM_FlushOf30ChangedKeys(benchmark::State& state) {
    // mkdtemp overwrites the six X characters in place, so this must be a writable array.
    char tmpl[] = "/tmp/zonefall-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    {
        // The inner scope destroys the store before its folder is deleted.
        auto store = PrefsStore::Open(dir);
        int round = 0;
        for (auto _ : state) {
            ++round;
            // Adding the round changes every key each time: key3 is 4 in round 1 and 5 in round 2.
            // Repeated values would leave the flush without 30 changes.
            for (int i = 0; i < 30; ++i) store->SetInt("key" + std::to_string(i), round + i);
            store->Flush();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushOf30ChangedKeys)->Unit(benchmark::kMicrosecond);
