// Audio costs: generating every synthesised clip, a frame of the audio system with many
// playing sources, and starting one-shots.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/audio/SynthClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

// The first call of each name generates it; the whole set is the start-up cost.
static void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view name : SynthClipNames()) benchmark::DoNotOptimize(GetSynthClip(name));
}
BENCHMARK(BM_SynthesiseAllClips)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame with N looping, moving, positioned sources on the null device.
static void BM_AudioFrame(benchmark::State& state) {
    Runtime rt;
    AudioSystem::Install(rt);
    AudioClipPtr clip = GetSynthClip("Footstep_1");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->spatialBlend = 1.f;
        s->transform()->SetPosition(Vector3(i, 0, 0));
        s->Play();
        sources.push_back(s);
    }
    for (auto _ : state) rt.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A shot sound on a bot's source: PlayOneShot plus its share of the frames it lives.
static void BM_PlayOneShot(benchmark::State& state) {
    Runtime rt;
    AudioSystem* audio = AudioSystem::Install(rt);
    AudioClipPtr clip = GetSynthClip("Shot_Rifle");
    auto* s = GameObject::Create("bot")->AddComponent<AudioSource>();
    int n = 0;
    for (auto _ : state) {
        s->PlayOneShot(clip);
        if (++n % 8 == 0) rt.RunFrame();
        if (audio->played().size() > 10000) audio->ClearPlayed();
    }
}
BENCHMARK(BM_PlayOneShot)->Unit(benchmark::kMicrosecond);
