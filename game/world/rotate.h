#pragma once
// rotate: turns its object about its own z axis at -60 degrees per second of game time.
#include "engine/core/Component.h"

class rotate : public Behaviour {
    ZF_COMPONENT(rotate)
  public:
    rotate() = default;
    static constexpr float kDegreesPerSecond = -60.f;

    void Update() override;
};
