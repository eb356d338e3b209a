// One shot of the player in the match: the bullet taken from the magazine, the ray from the
// camera over the match map, the damage delivered to what it hits and the shot's sound. The
// player holds the assault rifle from the weapon table, looking at a target dummy 20 m ahead
// (BM_ShotHittingABot) or across the map into the distant terrain (BM_ShotAcrossTheMap; the
// counter ray_m is where the ray ends). A frame runs every 256 shots, outside the timing,
// to clear the shot sounds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "MatchBenchScene.h"
#include "content/match/WeaponTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/ShootBehaviour.h"
#include "game/player/TargetDummy.h"

namespace {
constexpr int kShotsPerFrame = 256;

struct ShotScene {
    std::string profile = TempProfile();
    Runtime rt;
    ShootBehaviour* shoot = nullptr;
    InteractiveWeapon* rifle = nullptr;
    TargetDummy* dummy = nullptr;

    explicit ShotScene(bool withTarget) {
        LoadMatchScene(rt, profile);
        GameObject* player = GameObject::Find("Player");
        shoot = player ? player->GetComponent<ShootBehaviour>() : nullptr;
        if (!shoot) return;
        GameObject* original = BuildWeaponTemplate(WeaponTable()[0]);
        GameObject* weapon = Instantiate(original, player->transform()->position(), Quat::identity);
        weapon->SetActive(true);
        for (int i = 0; i < 3; ++i) rt.RunFrame();  // the weapon starts and lists itself
        rifle = weapon->GetComponent<InteractiveWeapon>();
        rifle->pickable = true;
        rifle->OnClick();
        rt.RunFrame();
        Transform* cam = shoot->cam.get();
        if (!cam) return;
        if (withTarget) {
            const Vector3 aimPoint = cam->position() + cam->forward() * 20.f;
            dummy = TargetDummy::Place(aimPoint - Vector3(0, 0.9f, 0))->GetComponent<TargetDummy>();
        } else {
            cam->SetEulerAngles({-2, cam->eulerAngles().y, 0});  // level, over the map
        }
        rt.RunFrame();
        shoot->GetComponentInChildren<Animator>()->SetBool("Aim", true);
        shoot->isAiming = true;
    }
    ~ShotScene() { std::filesystem::remove_all(profile); }
};

void RunShots(benchmark::State& state, bool withTarget) {
    ShotScene s(withTarget);
    if (!s.shoot || !s.rifle || s.shoot->getWeapon() != s.rifle) {
        state.SkipWithError("the player holds no weapon");
        return;
    }
    // Where the shot's ray ends (0: it meets nothing within its 500 m).
    RaycastHit hit;
    const Transform* cam = s.shoot->cam.get();
    state.counters["ray_m"] = Physics::Raycast(cam->position(), cam->forward(), hit,
                                               ShootBehaviour::kShotRange, s.shoot->shotMask)
                                  ? hit.distance
                                  : 0.f;
    int n = 0;
    for (auto _ : state) {
        s.rifle->mag = 30;
        s.shoot->ShootWeapon(s.shoot->activeWeapon);
        if (++n % kShotsPerFrame == 0) {
            state.PauseTiming();
            if (s.dummy) s.dummy->hits.clear();
            s.rt.RunFrame();
            s.shoot->isAiming = true;
            state.ResumeTiming();
        }
    }
    if (withTarget && (!s.dummy || s.dummy->damageTaken <= 0))
        state.SkipWithError("the shots did not reach the dummy");
}

void BM_ShotHittingABot(benchmark::State& state) {
    RunShots(state, true);
}
void BM_ShotAcrossTheMap(benchmark::State& state) {
    RunShots(state, false);
}
}  // namespace

BENCHMARK(BM_ShotHittingABot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotAcrossTheMap)->Unit(benchmark::kMicrosecond);
