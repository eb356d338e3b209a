#pragma once
// An off-mesh link declared in content (a jump down, a vault): agents may cross from its
// start to its end (and back when bidirectional). Read when the mesh is built; moving
// or changing it later takes a rebuild.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildInput.h"

class NavLink : public Behaviour {
    ZF_COMPONENT(NavLink)
  public:
    Vector3 startPoint{0};      // local to the transform
    Vector3 endPoint{0, 0, 1};  // local to the transform
    float width = 0;  // metres; the ends snap to the mesh within half of it (or the build's snap)
    bool bidirectional = true;
    int area = 0;                     // 0..15
    float costModifier = -1;          // < 0: the area's cost
    bool autoUpdatePosition = false;  // kept for content; links are fixed at build time

    // The link in world space, for the build.
    NavMeshLinkInput ToBuildInput() const;
};
