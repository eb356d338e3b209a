#pragma once
// PathDraw: a scene-editing marker of a path point. The shipped scenes do not carry it;
// content tools and tests call EditStep. The engine has no debug drawing, so its 0.2 m
// magenta sphere is not drawn; the snap to the ground is what the step does.
#include "engine/core/Component.h"

class PathDraw : public Behaviour {
    ZF_COMPONENT(PathDraw)
  public:
    PathDraw() = default;
    bool Raycast = false;  // snap to the ground at the next step, once

    static constexpr float kSphereRadius = 0.2f;
    static constexpr float kRayLift = 1.f;     // metres above the marker
    static constexpr float kRayLength = 10.f;  // metres
    static constexpr float kAboveGround = 0.1f;

    // When Raycast: moves the marker to kAboveGround over the ground below it (x and z
    // kept) if a ray finds it, and clears Raycast.
    void EditStep();
};
