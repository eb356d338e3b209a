/*
 * Shows or hides an object by its distance from the main camera. Start takes the camera and
 * registers with the runner, which later calls Update1; there is no per-frame Update here.
 * disappearChecker detects a crossing through the visible flag and leaves the switching to Check.
 */
#include "game/world/TriggetItem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "game/world/CameraDistance.h"
#include "game/world/LODRunner.h"

void TriggetItem::Start() {
    if (Camera* cam = Camera::main()) mainCamTransform = cam->transform();
    GameObject* controller = GameObject::Find("GameController");
    LODRunner* runner = controller ? controller->GetComponent<LODRunner>() : nullptr;
    if (!runner) {
        Debug::LogWarning("TriggetItem on '" + gameObject()->name +
                          "': no LODRunner on GameController, so it is never tested");
        return;
    }
    runner->addTriggerItem(this);
}

void TriggetItem::Update1() {
    disappearChecker();
}

void TriggetItem::disappearChecker() {
    Transform* cam = mainCamTransform.get();
    // Without a camera the last state stands.
    if (!cam) return;
    const bool near = CameraDistance::IsNear(*cam, *transform(), distanceToAppear);
    if (near && !visible) {
        // The flag records the camera's side, not GM's state, so it changes even when GM is
        // missing.
        visible = true;
        Check(true);
    } else if (!near && visible) {
        visible = false;
        Check(false);
    }
}

void TriggetItem::Check(bool show) {
    GameObject* g = GM.get();
    if (!g) return;
    // Tests the state in the hierarchy, so a GM under an inactive parent counts as off: hiding it
    // then leaves its own active flag untouched.
    if (g->activeInHierarchy() && !show)
        g->SetActive(false);
    else if (!g->activeInHierarchy() && show)
        g->SetActive(true);
}
