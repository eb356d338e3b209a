/*
 * Keeps a two-state switch between the detailed renderer and its proxy. Start takes the camera and
 * renderer once, and Update1 then drives the distance test from outside. Without a camera the test
 * does nothing; a missing renderer or proxy is skipped while the state still changes.
 */
#include "game/world/LOD1.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "game/world/CameraDistance.h"

void LOD1::Start() {
    if (Camera* cam = Camera::main()) mainCamTransform = cam->transform();
    objRenderer = GetComponentInChildren<Renderer>();
    if (!objRenderer)
        Debug::LogWarning("LOD1 on '" + gameObject()->name + "' has no renderer to switch");
}

void LOD1::Update1() {
    disappearChecker();
}

void LOD1::disappearChecker() {
    Transform* cam = mainCamTransform.get();
    if (!cam) return;
    const bool near = CameraDistance::IsNear(*cam, *transform(), distanceToAppear);
    // visible holds the last state applied, so repeated calls on the same side of the distance
    // change nothing.
    if (near && !visible) {
        if (Renderer* r = objRenderer.get()) r->SetEnabled(true);
        if (GameObject* proxy = LODObject.get()) proxy->SetActive(false);
        visible = true;
    } else if (!near && visible) {
        if (Renderer* r = objRenderer.get()) r->SetEnabled(false);
        visible = false;
        if (GameObject* proxy = LODObject.get()) proxy->SetActive(true);
    }
}
