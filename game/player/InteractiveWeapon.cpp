/*
 * Runs a weapon through its cycle of falling, being listed, being taken and being dropped again,
 * and keeps its bullet counts. Update drives the world part and works only while interactiveRadius
 * exists: OnClick destroys that sphere when the player takes the weapon, and Drop creates it
 * again. The grounded flag ends the fall and show guards the list entry, so each happens once per
 * approach or drop. Changes to the magazine reach the weapon panel only through UpdateHud.
 */
#include "game/player/InteractiveWeapon.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"
#include "game/match/MatchEvents.h"
#include "game/player/PickupListButton.h"
#include "game/player/PickupListPaths.h"
#include "game/player/WeaponInventory.h"
#include "game/player/WeaponUIManager.h"

namespace {
// Tries the shared look-up first and falls back to a fixed child path, so the result can still be
// null.
Transform* ListContent(GameObject* listRoot) {
    if (Transform* content = PickupListPaths::ScrollContent(listRoot)) return content;
    return listRoot->transform()->Find("Viewport/Content");
}

// "ScreenHUD" lives under the controller; only when it is not there is the whole scene
// searched (every item on the map checks it when it starts).
bool HasScreenHud(GameObject* controller) {
    Transform* t = controller ? controller->transform()->Find("ScreenHUD") : nullptr;
    return (t && t->gameObject()->activeInHierarchy()) || GameObject::Find("ScreenHUD");
}
}  // namespace

void InteractiveWeapon::Start() {
    // Without the list objects nothing is set up yet; Update fetches them and calls Start again,
    // frame after frame until both exist.
    if (!PickViewRoot || !ButtomSample) return;
    ItemView = ListContent(PickViewRoot.get());

    gameObject()->name = label;
    gameObject()->layer = LayerMask::IgnoreRaycastLayer;
    for (int i = 0; i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->layer = LayerMask::IgnoreRaycastLayer;

    player = GameObject::Find("Player");
    playerInventory = player ? player->GetComponent<WeaponInventory>() : nullptr;
    gameController = GameObject::FindWithTag("GameController");
    if (!HasScreenHud(gameController.get()))
        Debug::LogError("No ScreenHUD canvas found. Create ScreenHUD inside the GameController");
    weaponHud = GameController::wepaonsUI;

    // The collider has to be found before the sphere is added, because the sphere is centred on
    // it.
    FindCollider();
    AddPickupRadius();
    if (col) col->SetTrigger(true);

    if (type == NONE) {
        Debug::LogWarning("Set correct weapon slot ( 1 - small/ 2- big)");
        type = SHORT;
    }
    Transform* muzzle = transform()->Find("muzzle");
    if (!muzzle)
        Debug::LogError(gameObject()->name +
                        " muzzle is not present. Create a game object named 'muzzle' as a child "
                        "of this game object");
    muzzel = muzzle;

    // Capacity and starting reserve are copied from the current counts, so mag and totalBullets
    // must hold their full amounts when this runs. StartReload and ResetBullets rely on the
    // copies.
    fullMag = mag;
    maxBullets = totalBullets;
    Level();
}

void InteractiveWeapon::Update() {
    if (!PickViewRoot || !ButtomSample) {
        PickViewRoot = PickupListPaths::ListRoot();
        ButtomSample = PickupListPaths::ButtonSample();
        Start();
        return;
    }
    // Only a weapon lying in the world has its pickup volume; one in the player's hands or
    // holsters neither falls nor lists itself.
    if (!interactiveRadius) return;
    Fall(Time::deltaTime());
    if (player)
        UpdateListing(Vec3::Distance(transform()->position(), player->transform()->position()));
}

void InteractiveWeapon::Fall(float dt) {
    if (grounded) return;
    // The ray reaches at least as far as this frame's fall, so that a long frame cannot
    // carry the weapon past the ground between two rays.
    const float drop = kFallSpeed * dt;
    // The ray starts 0.5 above the weapon. A 0.02 s frame drops 0.08 and keeps the 0.5 ray; a 0.2
    // s frame drops 0.8 and gets 0.85, ending 0.35 below the old position. The next ray starts 0.3
    // below it, so the two overlap by 0.05.
    const float reach = std::max(kGroundRayLength, drop + kGroundRayOverlap);
    RaycastHit hit;
    if (Physics::Raycast(transform()->position() + upA, Vec3::down, hit, reach, ignoreLayer,
                         QueryTriggerInteraction::Ignore)) {
        transform()->SetPosition(hit.point + Vector3(0, kRestHeight, 0));
        grounded = true;
        Level();
        return;
    }
    transform()->SetPosition(transform()->position() - Vector3(0, drop, 0));
}

void InteractiveWeapon::UpdateListing(float d) {
    if (d < showDist && !show) {
        // Decided once, when the entry appears: an inventory that is inactive at that moment
        // leaves the button without effect until the player walks away and returns.
        pickable = playerInventory && playerInventory->isActiveAndEnabled();
        // The button can be clicked after this weapon is gone, so the callback holds a Ref and
        // tests it first.
        Ref<InteractiveWeapon> self = this;
        button = PickupListButton::Add(PickViewRoot.get(), ButtomSample.get(), ItemView.get(), icon,
                                       [self] {
                                           if (self) self->OnClick();
                                       });
        show = true;
    } else if (d > showDist && show) {
        // Both comparisons are strict, so at exactly showDist the entry stays as it is.
        Delete();
        show = false;
        pickable = false;
    }
}

void InteractiveWeapon::Delete() {
    PickupListButton::Remove(button.get(), ItemView.get(), PickViewRoot.get());
    button = nullptr;
}

void InteractiveWeapon::OnClick() {
    if (!pickable) return;
    if (col) col->SetEnabled(false);
    if (playerInventory) {
        playerInventory->AddWeapon(this);
        MatchEvents::Publish({.type = MatchEventType::Pickup, .item = "weapon", .id = WeaponID});
    }
    if (interactiveRadius) Destroy(interactiveRadius.get());
    // Clearing the reference stops falling and listing in Update and lets AddPickupRadius build a
    // new sphere on the next drop.
    interactiveRadius = nullptr;
    Toggle(true);
    pickable = false;
    Delete();
    show = false;
}

void InteractiveWeapon::OnCollisionEnter(const Collision& c) {
    // The player's colliders sit on the player object and on its bones.
    if (!player || !c.gameObject || c.gameObject->transform()->IsChildOf(player->transform()))
        return;
    if (Vec3::Distance(player->transform()->position(), transform()->position()) < kDropSoundRange)
        AudioSource::PlayClipAtPoint(dropSound, transform()->position(), 0.5f);
}

void InteractiveWeapon::TakeAI() {
    // A carried weapon's component may be disabled and its Start not yet run, so col is looked up
    // here.
    FindCollider();
    if (col) col->SetEnabled(false);
}

void InteractiveWeapon::DropAI() {
    FindCollider();
    if (col) col->SetEnabled(true);
    // Lets Fall act again once Update runs. The pickup sphere is not added here; Start does that.
    grounded = false;
    Level();
}

void InteractiveWeapon::Drop() {
    // Activated first, since a put-away weapon may be switched off, and Update must run for it to
    // fall.
    gameObject()->SetActive(true);
    transform()->SetPosition(transform()->position() + Vector3(0, kDropLift, 0));
    transform()->SetParent(nullptr);
    // Brings back the sphere OnClick destroyed, which also makes Update process the weapon again.
    AddPickupRadius();
    if (col) col->SetEnabled(true);
    if (weaponHud) weaponHud->Toggle(false);
    grounded = false;
    Level();
}

void InteractiveWeapon::Toggle(bool active) {
    if (active) AudioSource::PlayClipAtPoint(pickSound, transform()->position(), 0.5f);
    if (weaponHud) weaponHud->Toggle(active);
    UpdateHud();
}

bool InteractiveWeapon::StartReload() {
    if (mag == fullMag || totalBullets <= 0) return false;
    // With 10 of 30 in the magazine, 20 are needed: a reserve of 90 gives 30 and leaves 70, while
    // a reserve of 15 gives 25 and leaves 0. The counts change at once, but the panel shows them
    // only when EndReload runs.
    const int need = fullMag - mag;
    if (totalBullets >= need) {
        mag = fullMag;
        totalBullets -= need;
    } else {
        mag += totalBullets;
        totalBullets = 0;
    }
    return true;
}

bool InteractiveWeapon::Shoot() {
    if (mag <= 0) return false;
    --mag;
    UpdateHud();
    return true;
}

void InteractiveWeapon::EndReload() {
    UpdateHud();
}

void InteractiveWeapon::ResetBullets() {
    mag = fullMag;
    totalBullets = maxBullets;
}

void InteractiveWeapon::UpdateHud() {
    if (weaponHud) weaponHud->UpdateWeaponHUD(sprite, mag, fullMag, totalBullets);
}

void InteractiveWeapon::FindCollider() {
    if (!col) col = GetComponentInChildren<BoxCollider>(true);
}

void InteractiveWeapon::AddPickupRadius() {
    if (interactiveRadius) return;
    auto* sphere = gameObject()->AddComponent<SphereCollider>();
    // The box centre is local to the collider's own object, which may be a child, so it goes
    // through world space into this object's space.
    if (col)
        sphere->SetCenter(
            transform()->InverseTransformPoint(col->transform()->TransformPoint(col->center)));
    sphere->SetRadius(kPickupRadius);
    sphere->SetTrigger(true);
    interactiveRadius = sphere;
}

// Removes pitch and roll but keeps the heading, so the weapon lies flat.
void InteractiveWeapon::Level() {
    const Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({0, e.y, 0});
}
