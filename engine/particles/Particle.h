#pragma once
// One live particle, in world space.
#include "engine/core/Math.h"

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};      // metres per second
    float remainingLifetime = 0.f;  // seconds left
    float startLifetime = 0.f;
    float size = 0.1f;  // metres across
    Color color = Color::white();
};
