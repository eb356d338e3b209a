#pragma once
// TargetDummy: a standing target for trying weapons. It carries the bot's hit capsule on
// the bots' layer and tag, so shots reach it as they reach a bot, and it records every hit
// it takes instead of dying.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/bots/HealthManager.h"

class GameObject;

class TargetDummy : public HealthManager {
    ZF_COMPONENT(TargetDummy)
  public:
    struct Hit {
        Vector3 location{0}, direction{0};
        float damage = 0;
        std::string name;
        int weaponID = 0;
    };
    std::vector<Hit> hits;  // in the order taken
    float damageTaken = 0;  // sum of every hit's damage

    void TakeDamage(Vector3 location, Vector3 direction, float damage, std::string name,
                    int weaponID) override;

    static constexpr int kBotLayer = 9;
    static constexpr const char* kName = "TargetDummy";
    // A dummy named kName standing with its feet at `feet`; it lives with the scene.
    static GameObject* Place(Vector3 feet);
};
