/*
 * Drives a ground item from setup to removal. Update first retries Start until the list, the
 * button template and the content object are all there, then settles the item, then lists or
 * unlists it by distance. A tap on the listed button runs OnClick, which gives the item away and
 * destroys it. `show` and `button` change together on these paths, and `taken_` ends all further
 * work.
 */
#include "game/loot/LootPickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ClothManager.h"
#include "game/player/PickupListButton.h"
#include "game/player/PickupListPaths.h"
#include "game/player/PlayerHealthManager.h"

namespace {
Transform* PlayerTransform() {
    GameObject* p = GameObject::Find("Player");
    return p ? p->transform() : nullptr;
}
}  // namespace

Transform* LootPickup::FindItemView(GameObject* listRoot) const {
    return PickupListPaths::ScrollContent(listRoot);
}

void LootPickup::Start() {
    // Update calls this again each frame while something is missing, so it has to be safe to
    // repeat. Until the list is found the item neither settles nor gets its layer.
    if (!PickViewRoot || !ButtomSample) {
        if (FindsPlayerWithoutList()) player = PlayerTransform();
        return;
    }
    ItemView = FindItemView(PickViewRoot.get());
    // Ground rays and shots pass through loot.
    gameObject()->layer = LayerMask::IgnoreRaycastLayer;
    if (!player) player = PlayerTransform();
}

void LootPickup::Update() {
    // Also when the list was handed over after this item started.
    if (!PickViewRoot || !ButtomSample || !ItemView) {
        if (!PickViewRoot) PickViewRoot = PickupListPaths::ListRoot();
        if (!ButtomSample) ButtomSample = PickupListPaths::ButtonSample();
        Start();
        return;
    }
    if (taken_) return;  // leaving at the end of this frame: not listed again
    if (!ground) Settle();
    // Measured after Settle, so an item that has just landed is compared from its resting place.
    if (player) UpdateListing(Vec3::Distance(transform()->position(), player->position()));
}

void LootPickup::Settle() {
    // Trigger volumes (pickup radii, hint volumes) are not ground to rest on.
    RaycastHit hit;
    // The ray starts 1 unit above the item and is 10 long, so it finds ground from 1 unit above
    // the item to 9 below it. The lift lets an item lying slightly under the surface still come up
    // onto it.
    if (Physics::Raycast(transform()->position() + Vector3(0, kGroundRayLift, 0), Vec3::down, hit,
                         kGroundRayLength, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore)) {
        transform()->SetPosition(hit.point + Vector3(0, RestHeight(), 0));
        ground = true;
        return;
    }
    // No ground within reach: step down and cast again next frame. An item 10 units up sinks about
    // 1 unit, some 20 frames, before the ray reaches the ground and it snaps down.
    transform()->SetPosition(transform()->position() - Vector3(0, kSinkPerFrame, 0));
}

void LootPickup::UpdateListing(float d) {
    // At exactly 2 units neither branch runs, so the item keeps its current state. `show` makes
    // each crossing act once instead of adding a button every frame.
    if (d < kListDistance && !show) {
        // The handler holds a Ref and tests it, so a click arriving after the item is gone does
        // nothing.
        Ref<LootPickup> self = this;
        button = PickupListButton::Add(PickViewRoot.get(), ButtomSample.get(), ItemView.get(), icon,
                                       [self] {
                                           if (self) self->OnClick();
                                       });
        show = true;
    } else if (d > kListDistance && show) {
        Delete();
        show = false;
    }
}

void LootPickup::Delete() {
    PickupListButton::Remove(button.get(), ItemView.get(), PickViewRoot.get());
    button = nullptr;
}

void LootPickup::OnClick() {
    // The item leaves at the end of the frame; a second tap before then gives nothing.
    if (taken_) return;
    // Set before Give, so that nothing Give triggers can hand the item out twice.
    taken_ = true;
    GameObject* p = GameObject::Find("Player");
    Give(p ? p->GetComponentInChildren<PlayerHealthManager>() : nullptr,
         p ? p->GetComponentInChildren<ClothManager>() : nullptr);
    if (grabSound) AudioSource::PlayClipAtPoint(grabSound, transform()->position(), kGrabVolume);
    // Clears `button`, so the later OnDestroy does not remove it a second time.
    Delete();
    show = false;
    Destroy(gameObject());
}

void LootPickup::OnDestroy() {
    if (button) Delete();
}
