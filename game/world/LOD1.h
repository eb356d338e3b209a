#pragma once
// LOD1: on a detailed object, swaps its renderer for a cheap proxy object while the main
// camera is far. The object is near while the camera is strictly closer than
// distanceToAppear. It starts near; only the LODRunner calls its test, one LOD1 per frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Renderer;
class Transform;

class LOD1 : public Behaviour {
    ZF_COMPONENT(LOD1)
  public:
    LOD1() = default;
    Ref<Transform> mainCamTransform;  // the main camera, taken when the component starts
    bool visible = true;              // in the near state: renderer on, proxy off
    float distanceToAppear = 8.f;     // metres
    Ref<Renderer> objRenderer;        // first renderer of the object or its children
    Ref<GameObject> LODObject;        // the proxy shown while far; may be empty

    void Start() override;
    // The runner's call: runs disappearChecker.
    void Update1();
    // Switches renderer and proxy when the camera crossed the distance; otherwise touches nothing.
    void disappearChecker();
};
