#pragma once
// The movement fixture's player with the aiming behaviour, a bot group and bots that
// stand still (a body and a head, alive unless told otherwise).
#include "game/bots/AIController.h"
#include "game/player/AimBehaviour.h"
#include "tests/game/player/MoveTestFixture.h"

struct AimFixture : MoveFixture {
    AimBehaviour* aim = nullptr;
    GameObject* bots = nullptr;
    float lastShotTime = 0.f;

    AimFixture() : MoveFixture(Vec3::zero, true) {
        bots = GameObject::Create("EnemysGroup");
        aim = player->AddComponent<AimBehaviour>();
        aim->Enemys = bots;
        rt.RunFrame();  // Start
    }
    // A bot standing at feet; its head 1.7 m above.
    AIController* Bot(Vector3 feet, float health = 100.f) {
        GameObject* g = GameObject::Create("Bot", bots->transform());
        g->transform()->SetPosition(feet);
        GameObject* head = GameObject::Create("Head", g->transform());
        head->transform()->SetLocalPosition({0, 1.7f, 0});
        auto* bot = g->AddComponent<AIController>();
        bot->HEALTH = health;
        bot->head = head->transform();
        return bot;
    }
    // Fire held for `seconds`: the shooting behaviour calls Shoot every such frame.
    void HoldFire(float seconds) {
        const float end = Time::time() + seconds;
        while (Time::time() + 1e-4f < end) {
            aim->Shoot();
            rt.RunFrame();
        }
        lastShotTime = Time::time();
    }
    // Runs frames until aim is `on`; the game seconds since the last frame fire was held,
    // or -1 when that takes longer than `limit`.
    float SecondsAfterFireUntilAim(bool on, float limit) {
        while (Time::time() - lastShotTime < limit) {
            if (aim->aim == on) return Time::time() - lastShotTime;
            rt.RunFrame();
        }
        return -1.f;
    }
};
