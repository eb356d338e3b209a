#pragma once
// NavMeshground: a scene-editing helper that lays a navigation link on the ground. The
// shipped scenes do not carry it; content tools and tests call EditStep, once per pass
// over the scene being edited. Each request (OK, rotate45, rotate90) acts once and clears.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class NavLink;

class NavMeshground : public Behaviour {
    ZF_COMPONENT(NavMeshground)
  public:
    NavMeshground() = default;
    Ref<NavLink> link;  // the object's own link, found at the first snap
    bool OK = true;     // snap both ends of the link to the ground
    bool rotate45 = false;
    bool rotate90 = false;

    static constexpr float kRayLift = 2.f;     // metres above the end point
    static constexpr float kRayLength = 20.f;  // metres
    static constexpr float kAboveGround = 0.2f;

    // When OK: each end of the link goes to kAboveGround over the ground found by a ray
    // down through it (x and z kept); then the requested turns of the object's yaw.
    void EditStep();

  private:
    void SnapToGround(Vector3& localPoint) const;
};
