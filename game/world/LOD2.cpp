/*
 * Gathers a group of detailed objects once, then switches between that group and the proxy's
 * renderer by camera distance. SetUp can be reached from Start or from the first contact, and
 * contacts add to the group until discovery ends. Update then spaces out the distance tests, which
 * act only when the near state changes.
 */
#include "game/world/LOD2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/world/CameraDistance.h"

namespace {
constexpr float kDiscoveryTime = 0.1f;  // seconds between the first contact and Over
}

void LOD2::SetUp() {
    // A second run would add the children to the group again and switch the renderer off
    // regardless of the current state.
    if (setUp_) return;
    setUp_ = true;
    if (Camera* cam = Camera::main()) mainCamTransform = cam->transform();
    if (UseChilds) {
        Transform* t = transform();
        for (int k = 0; k < t->childCount(); ++k) LODObject.push_back(t->GetChild(k)->gameObject());
        return;
    }
    objRenderer = GetComponentInChildren<Renderer>();
    // The state starts as near, so the proxy's renderer must start hidden to match visible.
    if (Renderer* r = objRenderer.get()) r->SetEnabled(false);
    cc = GetComponent<Collider>();
}

void LOD2::Start() {
    SetUp();
    // SetUp may have run at a contact before a main camera was available, and its guard prevents a
    // repeat, so the lookup is tried again here.
    if (!mainCamTransform)
        if (Camera* cam = Camera::main()) mainCamTransform = cam->transform();
}

void LOD2::OnCollisionEnter(const Collision& c) {
    SetUp();
    if (UseChilds) return;
    for (const ContactPoint& p : c.contacts) {
        Collider* other = p.otherCollider;
        if (other && other->gameObject()->name.find(NAME) != std::string::npos)
            LODObject.push_back(other->gameObject());
    }
    if (Collider* own = cc.get()) own->SetEnabled(false);
    StartSequence(OverLater());
}

Sequence LOD2::OverLater() {
    co_await Wait(kDiscoveryTime);
    Over();
}

void LOD2::Over() {
    if (UseChilds) return;
    if (Rigidbody* body = GetComponent<Rigidbody>()) Destroy(body);
}

void LOD2::Update() {
    // The limit is drawn afresh each frame, so shorter gaps are likelier. After a test L is 1: it
    // can pass again once L reaches 4, and must at 9, which keeps many proxies from testing in
    // step.
    const int r = Random::Range(4, 10);
    if (L < r) {
        ++L;
    } else {
        disappearChecker();
        L = 1;
    }
}

void LOD2::disappearChecker() {
    Transform* cam = mainCamTransform.get();
    if (!cam) return;
    const bool near = CameraDistance::IsNear(*cam, *transform(), distanceToAppear);
    if (near && !visible) {
        if (!UseChilds)
            if (Renderer* r = objRenderer.get()) r->SetEnabled(false);
        visible = true;
        for (const Ref<GameObject>& g : LODObject)
            if (g) g->SetActive(true);
    } else if (!near && visible) {
        if (!UseChilds)
            if (Renderer* r = objRenderer.get()) r->SetEnabled(true);
        visible = false;
        for (const Ref<GameObject>& g : LODObject)
            if (g) g->SetActive(false);
    }
}
