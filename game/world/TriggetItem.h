#pragma once
// TriggetItem: switches one object (GM) on while the main camera is strictly closer than
// distanceToAppear and off once it is that far or farther. It starts in the far state
// without touching GM, so a GM that starts active stays so until the camera has come near
// once and left again. It registers with the LODRunner on "GameController", which tests
// one item per frame; without that runner it logs once and is never tested.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Transform;

class TriggetItem : public Behaviour {
    ZF_COMPONENT(TriggetItem)
  public:
    TriggetItem() = default;
    Ref<GameObject> GM;               // the object to switch; nothing happens without it
    Ref<Transform> mainCamTransform;  // the main camera, taken when the component starts
    bool visible = false;             // in the near state
    float distanceToAppear = 40.f;    // metres

    void Start() override;
    // The runner's call: runs disappearChecker.
    void Update1();
    // Calls Check when the camera crossed the distance; otherwise touches nothing.
    void disappearChecker();
    // Activates GM for show, deactivates it otherwise, when it is not so already.
    void Check(bool show);
};
