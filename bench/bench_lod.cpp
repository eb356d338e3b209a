// Detail switching by the camera's distance: the LODRunner's frame as its lists grow (one LOD1
// and one item tested per frame, whatever their number), a frame of 300 LOD2 counters, and the
// headless match frame with the map's switched detail and with it taken out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "MatchBenchScene.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "game/world/LOD1.h"
#include "game/world/LOD2.h"
#include "game/world/LODRunner.h"
#include "game/world/TriggetItem.h"

namespace {
GameObject* MainCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    return cam;
}

GameObject* Drawn(const std::string& name, const Vector3& at, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(at);
    g->AddComponent<MeshFilter>()->mesh = MeshShapes::Cube();
    g->AddComponent<MeshRenderer>();
    return g;
}

// Detail spread along x every 2 m; the camera sweeps along it, so objects keep crossing
// their distance and switching.
void SweepCamera(Transform* cam, int frame, float length) {
    const float t = (float)(frame % 600) / 600.f;
    cam->SetPosition({length * (t < 0.5f ? 2 * t : 2 - 2 * t), 1.5f, 0});
}
}  // namespace

// One frame of a scene holding n LOD1 (each with a proxy) and n / 4 TriggetItems.
static void BM_LodRunnerFrame(benchmark::State& state) {
    const int n = (int)state.range(0);
    Runtime rt;
    Transform* cam = MainCamera()->transform();
    GameObject::Create("GameController")->AddComponent<LODRunner>();
    for (int k = 0; k < n; ++k) {
        GameObject* detail = Drawn("Detail", {2.f * (float)k, 0, 3});
        GameObject* proxy = Drawn("Proxy", {2.f * (float)k, 0, 3});
        proxy->SetActive(false);
        LOD1* lod = detail->AddComponent<LOD1>();
        lod->distanceToAppear = 30.f;
        lod->LODObject = proxy;
    }
    for (int k = 0; k < n / 4; ++k) {
        GameObject* holder = GameObject::Create("Prop");
        holder->transform()->SetPosition({8.f * (float)k, 0, -3});
        GameObject* looks = Drawn("Looks", {8.f * (float)k, 0, -3}, holder->transform());
        looks->SetActive(false);
        holder->AddComponent<TriggetItem>()->GM = looks;
    }
    rt.RunFrame();
    int frame = 0;
    for (auto _ : state) {
        SweepCamera(cam, frame++, 2.f * (float)n);
        rt.RunFrame();
    }
    state.counters["lod1"] = n;
    state.counters["items"] = n / 4;
}
BENCHMARK(BM_LodRunnerFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// One frame of 300 LOD2 proxies, each over four children, counting toward their next test.
static void BM_Lod2CountersFrame(benchmark::State& state) {
    Runtime rt;
    Transform* cam = MainCamera()->transform();
    for (int k = 0; k < 300; ++k) {
        GameObject* proxy = GameObject::Create("Proxy");
        proxy->transform()->SetPosition({2.f * (float)k, 0, 0});
        for (int c = 0; c < 4; ++c)
            Drawn("Part", {2.f * (float)k, (float)c, 0}, proxy->transform());
        LOD2* lod = proxy->AddComponent<LOD2>();
        lod->UseChilds = true;
        lod->distanceToAppear = 30.f;
    }
    rt.RunFrame();
    int frame = 0;
    for (auto _ : state) {
        SweepCamera(cam, frame++, 600.f);
        rt.RunFrame();
    }
}
BENCHMARK(BM_Lod2CountersFrame)->Unit(benchmark::kMicrosecond);

// Takes the switched detail and its runner out of the loaded match, as the scene was without it.
static void RemoveDetail() {
    std::vector<GameObject*> doomed;
    for (LOD1* l : FindObjectsOfType<LOD1>(true)) {
        doomed.push_back(l->gameObject());
        if (l->LODObject) doomed.push_back(l->LODObject.get());
    }
    for (LOD2* l : FindObjectsOfType<LOD2>(true)) {
        doomed.push_back(l->gameObject());
        for (const Ref<GameObject>& g : l->LODObject)
            if (g) doomed.push_back(g.get());
    }
    for (TriggetItem* t : FindObjectsOfType<TriggetItem>(true)) doomed.push_back(t->gameObject());
    for (GameObject* g : doomed) Destroy(g);
    if (LODRunner* runner = FindObjectOfType<LODRunner>()) Destroy(runner);
}

// As bench_match: ten bots released (awake when the player is near them, asleep when not),
// thirty pooled; with the map's switched detail, or with it taken out after the load.
static void MatchFrame(benchmark::State& state, bool asleep, bool detail) {
    const std::string profile = TempProfile();
    {
        Runtime rt;
        LoadMatchScene(rt, profile);
        if (!detail) RemoveDetail();
        const int awake = SettleTenBots(rt, asleep);
        state.counters["awake"] = awake;
        state.counters["lod1"] = (double)FindObjectsOfType<LOD1>(true).size();
        state.counters["lod2"] = (double)FindObjectsOfType<LOD2>(true).size();
        for (auto _ : state) rt.RunFrame();
    }
    std::filesystem::remove_all(profile);
}

static void BM_MatchFrameAsleep_WithDetail(benchmark::State& s) {
    MatchFrame(s, true, true);
}
static void BM_MatchFrameAsleep_WithoutDetail(benchmark::State& s) {
    MatchFrame(s, true, false);
}
static void BM_MatchFrameAwake_WithDetail(benchmark::State& s) {
    MatchFrame(s, false, true);
}
static void BM_MatchFrameAwake_WithoutDetail(benchmark::State& s) {
    MatchFrame(s, false, false);
}
BENCHMARK(BM_MatchFrameAsleep_WithoutDetail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameAsleep_WithDetail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameAwake_WithoutDetail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameAwake_WithDetail)->Unit(benchmark::kMicrosecond);
