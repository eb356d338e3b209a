#include "game/player/HintManagement.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

void HintManagement::Awake() {
    FindReferences();
}

void HintManagement::Start() {
    // A scene that sets InfoUI after adding the component completes the look-ups here.
    FindReferences();
}

void HintManagement::FindReferences() {
    if (!player) player = GameObject::FindWithTag("Player");
    if (!txt && InfoUI) txt = InfoUI->GetComponentInChildren<Text>(true);
}

bool HintManagement::IsPlayer(const Collider* other) const {
    const GameObject* p = player.get();
    if (!p || !other) return false;
    if (other->gameObject() == p) return true;
    const Rigidbody* body = other->attachedRigidbody();
    return body && body->gameObject() == p;
}

// A body at rest in the volume reports no stays, so entering counts as being inside.
void HintManagement::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other)) PlayerInside();
}

void HintManagement::OnTriggerStay(Collider* other) {
    if (IsPlayer(other)) PlayerInside();
}

void HintManagement::PlayerInside() {
    if (!show) StartSequence(Close());
    show = true;
    if (txt) txt->text = message;
    if (InfoUI) InfoUI->SetActive(true);
    if (otherObj) otherObj->SetActive(true);
}

Sequence HintManagement::Close() {
    co_await WaitRealtime(Deley);
    if (InfoUI) InfoUI->SetActive(false);
    gameObject()->SetActive(false);
}
