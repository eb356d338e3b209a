// The loot boxes dead bots leave over a match: forty boxes of three items along a street,
// the player walking its length and back, so that boxes come near and go far. A box keeps its
// items switched off while the player is far; BM_LootBoxes/40/0 holds the same items in bare
// crates that leave them on, the cost every item would add to every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/match/DropBox.h"
#include "content/match/LootTemplates.h"
#include "content/match/MatchHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/loot/LootPickup.h"

namespace {
constexpr int kWalkFrames = 1200;  // the street and back at 60 fps
constexpr float kSpacing = 12.f;   // metres between boxes

RuntimeOptions Simulated() {
    RuntimeOptions o;
    o.clock = std::make_unique<SimulatedClock>(60.0);
    return o;
}

GameObject* Crate(bool watched, GameObject* dropBox, Vector3 at) {
    GameObject* box =
        watched ? Instantiate(dropBox, at, Quat::identity) : GameObject::Create("Crate");
    box->transform()->SetPosition(at);
    box->SetActive(true);
    return box;
}

void BM_LootBoxes(benchmark::State& state) {
    Runtime rt(Simulated());
    PhysicsSystem::Install(rt);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {1000, 1, 100};
    GameObject* player = GameObject::Create("Player");
    BuildMatchHud({}, nullptr, {}, nullptr);
    GameObject* dropBox = BuildDropBox();
    const int boxes = (int)state.range(0);
    const bool watched = state.range(1) != 0;
    for (int i = 0; i < boxes; ++i) {
        GameObject* box =
            Crate(watched, dropBox, {((float)i - (float)boxes / 2) * kSpacing, 2, 0});  // lands
        GameObject* items[] = {LootTemplates::Helmet(i % 3, box->transform()),
                               LootTemplates::Bag(i % 2, box->transform()),
                               LootTemplates::AmmoBox((BulletType)(i % 5), box->transform())};
        for (GameObject* item : items) item->GetComponent<LootPickup>()->ground = true;
    }
    rt.RunFrames(30);  // the first checks have run

    const float length = (float)boxes * kSpacing;
    int frame = 0;
    for (auto _ : state) {
        const float t = (float)(frame % kWalkFrames) / kWalkFrames;
        const float x = length * ((t < 0.5f ? 2 * t : 2 - 2 * t) - 0.5f);
        player->transform()->SetPosition({x, 0, 1.5f});
        rt.RunFrame();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LootBoxes)->Args({0, 1})->Args({40, 1})->Args({40, 0})->Unit(benchmark::kMicrosecond);
}  // namespace
