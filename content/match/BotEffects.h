#pragma once
// The bots' shot effects: a muzzle flash, sparks on surfaces and blood on characters.
// The templates are inactive children of one active scene object "Effects", so every
// impact a bot places (parented to the sparks template's parent) stays where it struck.
#include "engine/core/Component.h"

class AIController;

// Removes its object `life` seconds of game time after the object is first switched on.
class TimedRemoval : public Behaviour {
    ZF_COMPONENT(TimedRemoval)
  public:
    TimedRemoval() = default;
    float life = 0.5f;
    void Start() override;
};

// Builds the "Effects" object with the shot, sparks and blood templates and hands them to ai.
void AddBotEffects(AIController* ai);
