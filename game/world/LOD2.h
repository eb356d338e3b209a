#pragma once
// LOD2: on a cheap proxy object, shows the proxy's renderer while the main camera is far and
// a group of detailed objects (LODObject) while it is near (strictly closer than
// distanceToAppear). The group is either the proxy's own children (UseChilds) or found once
// by contact: the proxy carries a rigid body (dynamic, gravity off, position and rotation
// frozen, so it reports contacts with static detail and never moves) and a collider touching
// the detail when the scene starts; every touched object whose name contains NAME joins the
// group, the collider is switched off and the body removed 0.1 s later. Each LOD2 tests
// itself at random intervals of 4 to 9 frames, drawn from the scene's random source.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Collider;
class GameObject;
class Renderer;
class Transform;

class LOD2 : public Behaviour {
    ZF_COMPONENT(LOD2)
  public:
    LOD2() = default;
    Ref<Transform> mainCamTransform;         // the main camera, taken at the set-up
    bool visible = true;                     // in the near state: detail on, proxy renderer off
    float distanceToAppear = 8.f;            // metres
    Ref<Renderer> objRenderer;               // the proxy's renderer, shown while far
    std::vector<Ref<GameObject>> LODObject;  // the detail shown while near
    Ref<Collider> cc;                        // the proxy's collider, used once for discovery
    std::string NAME = "Outside_Container";  // marks a detailed object during discovery
    bool UseChilds = false;                  // the group is the proxy's direct children
    int L = 0;                               // frames since the last test

    void Start() override;
    void Update() override;
    // Discovery: collects the touched objects named with NAME, then ends it.
    void OnCollisionEnter(const Collision& c) override;
    // Removes the proxy's rigid body (discovery over); nothing with UseChilds or no body.
    void Over();
    // Switches proxy and group when the camera crossed the distance; otherwise touches nothing.
    void disappearChecker();

  private:
    // The set-up runs before the first frame or at the first contact, whichever comes
    // first: the scene's first physics step runs before components start.
    void SetUp();
    Sequence OverLater();
    bool setUp_ = false;
};
