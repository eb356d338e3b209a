// Loot on the ground around the player in a frame: every item's settling check, distance
// test and pickup-list button work, with the player walking through the items so that
// buttons come and go. The loot's cost is BM_LootFrame/30 minus BM_LootFrame/0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/match/LootTemplates.h"
#include "content/match/MatchHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr int kWalkFrames = 600;  // one lap of the walk at 60 fps

RuntimeOptions Simulated() {
    RuntimeOptions o;
    o.clock = std::make_unique<SimulatedClock>(60.0);
    return o;
}

// Ammunition, aid kits, helmets and bags in turn, on a ring and a disc around the origin.
void ScatterLoot(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* item = nullptr;
        switch (i % 4) {
            case 0:
                item = LootTemplates::AmmoBox((BulletType)(i % 5));
                break;
            case 1:
                item = LootTemplates::AidKit();
                break;
            case 2:
                item = LootTemplates::Helmet(i % LootTemplates::kHelmets);
                break;
            default:
                item = LootTemplates::Bag(i % LootTemplates::kBags);
        }
        const float a = (float)i * 2.4f, r = 0.5f + 0.15f * (float)i;
        item->transform()->SetPosition({r * std::sin(a), 1.f, r * std::cos(a)});
    }
}

void BM_LootFrame(benchmark::State& state) {
    Runtime rt(Simulated());
    PhysicsSystem::Install(rt);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    GameObject* player = GameObject::Create("Player");
    BuildMatchHud({}, nullptr, {}, nullptr);
    ScatterLoot((int)state.range(0));
    rt.RunFrames(5);  // found the list, settled

    int frame = 0;
    for (auto _ : state) {
        // Out from the middle of the loot and back, so items enter and leave the list.
        const float t = (float)(frame % kWalkFrames) / kWalkFrames;
        const float r = 6.f * std::sin(t * 3.14159f);
        player->transform()->SetPosition({r * std::cos(t * 6.283f), 0, r * std::sin(t * 6.283f)});
        rt.RunFrame();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LootFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);
}  // namespace
