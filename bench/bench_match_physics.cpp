// The physics step in a running match: the match scene with ten bots released and walking
// the map, our layer's time per fixed step beside the library's own world step inside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "MatchBenchScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"

namespace {
// Sends a bot to a walkable point a few tens of metres away, a different one each call, so
// that its rig, weapon and body collider keep moving as in a fight.
void SendSomewhere(AIController& bot, NavMeshAgent& agent, int turn) {
    float angle = float(turn) * 2.399963f;  // golden angle: no two turns alike
    Vector3 from = bot.transform()->position();
    Vector3 goal = from + Vector3(std::cos(angle), 0, std::sin(angle)) * 30.f;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(goal, hit, 20.f, NavMesh::AllAreas)) return;
    // The bot re-asks for its target every frame.
    bot.target = hit.position;
    agent.SetDestination(hit.position);
}

// Wakes every released bot (agent and animation on) and keeps it walking.
void KeepBotsWalking(GameController& gc, int& turn) {
    for (auto& ref : gc.enemy) {
        AIController* bot = ref.get();
        if (!bot) continue;
        auto* agent = bot->GetComponent<NavMeshAgent>();
        if (!agent) continue;
        bot->EnableEnemy = true;
        if (!agent->enabled()) agent->SetEnabled(true);
        if (auto* anim = bot->GetComponent<Animator>(); anim && !anim->enabled())
            anim->SetEnabled(true);
        if (!agent->hasPath() || agent->remainingDistance() < 2.f)
            SendSomewhere(*bot, *agent, ++turn);
    }
}
}  // namespace

// Per fixed step: layer_us is the whole PhysicsStep minus the game's trigger and contact
// callbacks, bullet_us the library's stepSimulation inside it, ratio their quotient;
// query_sync_us is the sync work queries did between steps (outside the step).
static void BM_MatchPhysicsStepTenBotsAwake(benchmark::State& state) {
    const std::string profile = TempProfile();
    {
        Runtime rt;
        LoadMatchScene(rt, profile);
        GameController* gc = GameObject::Find("GameController")->GetComponent<GameController>();
        PhysicsSystem* physics = PhysicsSystem::Get();
        int turn = 0;
        while ((gc->enemy.size() < 10 || Time::time() < 25.f) && Time::time() < 60.f) {
            rt.RunFrame();
            KeepBotsWalking(*gc, turn);
        }
        std::vector<Vector3> start;
        for (auto& bot : gc->enemy)
            start.push_back(bot ? bot->transform()->position() : Vec3::zero);
        physics->ResetStepTimes();
        int frames = 0;
        for (auto _ : state) {
            rt.RunFrame();
            if (++frames % 30 == 0) KeepBotsWalking(*gc, turn);
        }
        const PhysicsSystem::StepTimes& t = physics->stepTimes();
        int steps = std::max(1, t.steps);
        double layer = (t.stepSeconds - t.callbackSeconds) / steps * 1e6;
        double bullet = t.libraryStepSeconds / steps * 1e6;
        int moved = 0;
        for (size_t i = 0; i < gc->enemy.size() && i < start.size(); ++i)
            if (gc->enemy[i] &&
                Vec3::Distance(gc->enemy[i]->transform()->position(), start[i]) > 0.5f)
                ++moved;
        state.counters["bots"] = double(gc->enemy.size());
        state.counters["moved"] = moved;
        state.counters["layer_us"] = layer;
        state.counters["bullet_us"] = bullet;
        state.counters["ratio"] = bullet > 0 ? layer / bullet : 0;
        state.counters["query_sync_us"] = t.querySyncSeconds / steps * 1e6;
    }
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_MatchPhysicsStepTenBotsAwake)->Unit(benchmark::kMicrosecond)->Iterations(1200);
