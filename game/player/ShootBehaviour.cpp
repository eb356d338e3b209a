/*
 * Carries out what the player does with weapons, built around the slot array and activeWeapon,
 * where slot 0 means empty hands. Update reads the input and picks the aim target, which
 * LateUpdate applies to the pose. A shot traces a ray from the camera and starts the shotDecay
 * countdown; FixedUpdate runs it down to end the flash, continue automatic fire or a burst, and
 * close the cycle. Switching, adding and dropping all pass through ChangeWeapon, which keeps
 * holders, animator, crosshair and events in step. Awake must size the slots before they are
 * indexed.
 */
#include "game/player/ShootBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/input/VirtualInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bots/HealthManager.h"
#include "game/match/MatchEvents.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/AimControl.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/HandsManager.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/ThirdPersonOrbitCam.h"

namespace {
constexpr float kFlashOver = 0.4f;  // fire-cycle time at which the flash and recoil end
// Fire-cycle time at which the cycle closes and the burst count is cleared.
constexpr float kCycleOver = 0.2f;
// The timer falls by sums of float steps; a threshold it reaches exactly in decimal counts
// as reached, so the rate of fire does not depend on rounding.
constexpr float kTimerSlack = 1e-4f;
constexpr float kReloadVolume = 0.5f;

void ZeroLocal(Transform* t) {
    t->SetLocalPosition(Vector3(0));
    t->SetLocalEulerAngles(Vector3(0));
}

void SpawnEffect(const GameObject* original, Vector3 position, Quaternion rotation,
                 Transform* parent, float life) {
    if (!original) return;
    GameObject* copy = Instantiate(original, position, rotation, parent);
    // Switched on explicitly, so that an original kept inactive as a template still gives a
    // visible copy.
    copy->SetActive(true);
    Destroy(copy, life);
}
}  // namespace

void ShootBehaviour::Awake() {
    GenericBehaviour::Awake();
    // Empty slots hold null; the loops and direct accesses below rely on all kSlots entries being
    // present.
    weapons.assign(kSlots, Ref<InteractiveWeapon>());
}

void ShootBehaviour::Start() {
    playerData = FindObjectOfType<SavePlayerData>(true);
    Name = playerData ? playerData->loadName() : "";
    weaponTypeInt = Animator::StringToHash("Weapon");
    changeWeaponTrigger = Animator::StringToHash("ChangeWeapon");
    shootingTrigger = Animator::StringToHash("Shooting");
    coveringBool = Animator::StringToHash("Cover");
    aimBool = Animator::StringToHash("Aim");
    blockedAimBool = Animator::StringToHash("BlockedAim");
    reloadBool = Animator::StringToHash("Reload");
    crouchBool = Animator::StringToHash("Crouch");
    aimBehaviour = GetComponent<AimControl>();
    if (!aim) aim = GetComponentInChildren<AimIK>();
    handIk = GetComponent<HandsManager>();
    if (Animator* a = anim()) {
        rightHand = a->GetBoneTransform(HumanBodyBones::RightHand);
        leftArm = a->GetBoneTransform(HumanBodyBones::LeftUpperArm);
    }
    // Remembered before any weapon crosshair is set, so that SetWeaponCrosshair can restore it for
    // empty hands.
    originalCrosshair = aimBehaviour ? aimBehaviour->crosshair : nullptr;
    shotDecay = originalShotDecay;
    if (behaviourManager) cam = behaviourManager->playerCamera;
}

// Looked up anew on each call, with an animator among the children as the fallback. The result can
// be null, so callers test it.
Animator* ShootBehaviour::anim() const {
    if (behaviourManager)
        if (Animator* a = behaviourManager->GetAnim()) return a;
    return GetComponentInChildren<Animator>();
}

bool ShootBehaviour::AnimBool(int hash) const {
    Animator* a = anim();
    return a && a->GetBool(hash);
}

// Null for empty hands, since AddWeapon stores nothing in slot 0, and for an index outside the
// array, so callers need just one test.
InteractiveWeapon* ShootBehaviour::getWeapon() const {
    if (activeWeapon < 0 || activeWeapon >= (int)weapons.size()) return nullptr;
    return weapons[activeWeapon].get();
}

BulletType ShootBehaviour::getCurrentBulletType() const {
    const InteractiveWeapon* w = getWeapon();
    return w ? w->bulletType : Ammo_9;
}

int ShootBehaviour::GetBullets() const {
    const InteractiveWeapon* w = getWeapon();
    return w ? w->totalBullets : 0;
}

// Replaces the reserve instead of adding to it, so bullets still in it are lost; the magazine is
// not touched.
void ShootBehaviour::FillBullets(int bb) {
    InteractiveWeapon* w = getWeapon();
    if (!w) return;
    w->totalBullets = bb;
    w->UpdateHud();
}

void ShootBehaviour::Update() {
    // A reload ends by this timer or by the "EndReloadWeapon" message, whichever comes first;
    // EndReloadWeapon zeroes the timer, so it does not fire again for the same reload.
    if (reloadLeft > 0) {
        reloadLeft -= Time::deltaTime();
        if (reloadLeft <= 0) EndReloadWeapon();
    }
    ReadInput();
}

void ShootBehaviour::ReadInput() {
    const bool fireHeld = VirtualInput::GetButton(shootButton);
    // While isShooting is set, a held fire button does not reach FireInput again and follow-up
    // shots come from FireCycleStep. Releasing aim or fire clears it.
    if (!VirtualInput::GetButton("Aim")) isShooting = false;
    if (fireHeld && aimBehaviour) aimBehaviour->Shoot();

    InteractiveWeapon* w = getWeapon();
    // Fire, reload, drop and change are tried in this order, and the first that uses up the frame
    // sets done and keeps the later ones from running.
    bool done = false;
    // A sniper weapon fires when the button is released. This test comes first because the last
    // branch could otherwise take the release and only clear isShooting.
    if (w && w->isSniper && VirtualInput::GetButtonUp(shootButton)) {
        isShooting = true;
        ShootWeapon(activeWeapon);
        done = true;
    } else if (fireHeld && !isShooting) {
        done = FireInput(VirtualInput::GetButtonDown(shootButton)) == After::Done;
    } else if (isShooting && !fireHeld) {
        isShooting = false;
        done = true;
    }
    if (!done && w) done = TryReload();
    if (!done) done = TryDrop();
    if (!done) TryChange();

    // Read after the actions, so a shot fired above was judged by the aim state of the previous
    // Update.
    isAiming = AnimBool(aimBool);
    TargetAim();
}

ShootBehaviour::After ShootBehaviour::FireInput(bool fireDown) {
    InteractiveWeapon* w = getWeapon();
    if (!w) return After::Continue;  // empty hands: drop and change still read
    Animator* a = anim();
    const bool climbing = a && a->GetCurrentAnimatorStateInfo(0).IsTag("Climb");
    // A count above 0 means a fire cycle is still running, so a new press cannot cut it short.
    if (burstShotCount != 0 || climbing) return After::Continue;
    // AUTO starts on a held button, while the other modes need a fresh press.
    if (w->mode == AUTO || (!w->isSniper && fireDown)) {
        isShooting = true;
        ShootWeapon(activeWeapon);
    }
    // Reported as done even if no shot was started, which keeps reload, drop and change out of
    // this frame.
    return After::Done;
}

bool ShootBehaviour::TryReload() {
    InteractiveWeapon* w = getWeapon();
    // An empty magazine asks for a reload without a key press, and does so again each frame until
    // it is filled.
    const bool asked = VirtualInput::GetButtonUp(reloadButton) || w->mag <= 0;
    // With nothing in magazine or reserve there is nothing to load, and returning false lets drop
    // and change have their turn.
    if (!asked || w->mag + w->totalBullets < 1) return false;
    if (w->StartReload()) {
        AudioSource::PlayClipAtPoint(w->reloadSound,
                                     gunMuzzle ? gunMuzzle->position() : transform()->position(),
                                     kReloadVolume);
        if (Animator* a = anim()) a->SetBool(reloadBool, true);
        reloadLeft = reloadTimeout;
        MatchEvent e;
        e.type = MatchEventType::Reload;
        e.weapon = w->WeaponID;
        e.mag = w->mag;
        e.reserve = w->totalBullets;
        MatchEvents::Publish(e);
    }
    // True even if StartReload refused, so while the magazine is empty and the reserve is not,
    // drop and change have to wait.
    return true;
}

bool ShootBehaviour::TryDrop() {
    if (!VirtualInput::GetButton(dropButton) || !getWeapon()) return false;
    // The reload has to end while the weapon is still in hand; after the drop getWeapon gives null
    // and EndReload would not reach it.
    EndReloadWeapon();
    dropWeapon();
    return true;
}

void ShootBehaviour::TryChange() {
    if (VirtualInput::GetButtonDown(changeButton) && !isChangingWeapon) {
        isChangingWeapon = true;
        // The remainder wraps the last slot round to 0, the empty hands, and ChangeWeapon skips
        // empty slots on the way. isChangingWeapon blocks another step until the button is
        // released.
        ChangeWeapon(activeWeapon, (activeWeapon + 1) % kSlots);
        return;
    }
    if (VirtualInput::GetButtonUp(changeButton)) isChangingWeapon = false;
    for (int slot = 1; slot < kSlots; ++slot)
        if (VirtualInput::GetButtonDown(slotButtons[slot - 1]) && weapons[slot] &&
            slot != activeWeapon) {
            ChangeWeapon(activeWeapon, slot);
            return;
        }
}

void ShootBehaviour::EndReloadWeapon() {
    reloadLeft = 0;
    if (Animator* a = anim()) a->SetBool(reloadBool, false);
    if (InteractiveWeapon* w = getWeapon()) w->EndReload();
}

bool ShootBehaviour::HandleMessage(std::string_view name, const MessageArg&) {
    if (name != "EndReloadWeapon") return false;
    EndReloadWeapon();
    return true;
}

void ShootBehaviour::SetRecoil(float angle) {
    if (ThirdPersonOrbitCam* c = behaviourManager ? behaviourManager->GetCamScript() : nullptr)
        c->BounceVertical(angle);
}

void ShootBehaviour::SetWeaponCrosshair(bool armed) {
    if (aimBehaviour) aimBehaviour->crosshair = armed ? aimCrosshair : originalCrosshair;
}

void ShootBehaviour::ShootWeapon(int slot) {
    if (slot < 1 || slot >= kSlots) return;
    InteractiveWeapon* w = weapons[slot].get();
    // The weapon's own Shoot comes last in the chain, so it is not asked to fire while aim, cover
    // or a reload forbids it.
    if (!w || !isAiming || isAimBlocked || AnimBool(reloadBool) || !w->Shoot()) return;
    isShooting = true;
    ++burstShotCount;
    if (Animator* a = anim()) a->SetTrigger(shootingTrigger);
    // Stays until FireCycleStep puts the normal weapon crosshair back at the end of the flash.
    if (aimBehaviour) aimBehaviour->crosshair = shootCrosshair;
    SetRecoil(w->recoilAngle);
    TraceShot(w);
    AudioSource::PlayClipAtPoint(w->shotSound,
                                 gunMuzzle ? gunMuzzle->position() : transform()->position(),
                                 playerData ? playerData->SFX : 1.f);
    // Each shot restarts the countdown, which is what spaces the shots of automatic fire and
    // bursts.
    shotDecay = originalShotDecay;
    isShotAlive = true;
}

void ShootBehaviour::TraceShot(InteractiveWeapon* weapon) {
    MatchEvent e;
    e.type = MatchEventType::Shot;
    e.weapon = weapon->WeaponID;
    if (!cam) {
        Debug::LogError("Shot without a player camera: nothing was traced");
        MatchEvents::Publish(e);
        return;
    }
    Vector3 direction = cam->forward();
    // Without steady aim the ray is pushed left or right by a random part of shotErrorRate. The
    // sum is no longer of length 1, hence the normalising step after it.
    if (!aimBehaviour || !aimBehaviour->IsAimOn())
        direction += Random::Range(-shotErrorRate, shotErrorRate) * cam->right();
    direction = Vec3::Normalized(direction);

    RaycastHit hit;
    if (!Physics::Raycast(cam->position(), direction, hit, kShotRange, shotMask)) {
        // A miss still shows the flash and the muzzle effects, but no impact.
        DrawShot(nullptr, nullptr);
    } else if (hit.collider && hit.collider->transform() != transform()) {
        GameObject* struck = hit.collider->gameObject();
        if (struck->tag == "Enemy") {
            // Looked up on the rigid body rather than the collider, since the struck collider may
            // sit on a child object.
            HealthManager* victim =
                hit.rigidbody ? hit.rigidbody->GetComponent<HealthManager>() : nullptr;
            if (victim) {
                e.hit = victim->gameObject()->name;
                victim->TakeDamage(hit.point, direction, weapon->bulletDamage, Name,
                                   weapon->WeaponID);
            } else {
                Debug::LogError("Shot hit \"" + struck->name +
                                "\" (tag Enemy) with no HealthManager on its rigid body");
            }
            DrawShot(&hit, blood.get());
        } else {
            DrawShot(&hit, sparks.get());
        }
    }
    // The hit name is filled in only when a HealthManager was found, but the shot is reported in
    // each case.
    MatchEvents::Publish(e);
}

void ShootBehaviour::DrawShot(const RaycastHit* hit, GameObject* impact) {
    if (muzzleFlash) muzzleFlash->SetActive(true);
    if (gunMuzzle) {
        if (auto* ps = gunMuzzle->gameObject()->GetComponentInChildren<ParticleSystem>())
            ps->Emit(2);
        SpawnEffect(shot.get(), gunMuzzle->position() + gunMuzzle->forward(), gunMuzzle->rotation(),
                    nullptr, flashLife);
    }
    if (hit && impact)
        SpawnEffect(impact, hit->point, Quat::identity,
                    sparks ? sparks->transform()->parent() : nullptr, impactLife);
}

void ShootBehaviour::FixedUpdate() {
    if (isShotAlive) FireCycleStep(Time::fixedDeltaTime());
}

void ShootBehaviour::FireCycleStep(float step) {
    InteractiveWeapon* w = getWeapon();
    // With empty hands the last factor stays in use, so a cycle that outlives its weapon still
    // runs out.
    if (w) shotRateFactor = w->shotRateFactor;
    // Tested before the countdown is lowered, so the cycle closes one step after the threshold is
    // reached.
    if (shotDecay <= kCycleOver + kTimerSlack) {
        isShotAlive = false;
        SetRecoil(0);
        burstShotCount = 0;
        return;
    }
    shotDecay -= shotRateFactor * step;
    if (shotDecay > kFlashOver + kTimerSlack) return;
    SetWeaponCrosshair(activeWeapon > 0);
    if (muzzleFlash) muzzleFlash->SetActive(false);
    if (!w) return;
    // Sends a tenth of the kick the opposite way: a recoil angle of 5 gives -0.5.
    SetRecoil(-0.1f * w->recoilAngle);
    // The next shot waits two steps of time past the flash: with a step of 0.02 and a rate factor
    // of 1, the flash ends at 0.40 and firing resumes at 0.36.
    if (shotDecay > kFlashOver - 2 * step + kTimerSlack) return;
    // Refiring goes through ShootWeapon, so aim and reload are checked again for each shot.
    // Outside a burst the count is cleared here, which lets a new press fire before the cycle
    // closes.
    if (w->mode == AUTO && VirtualInput::GetButton(shootButton))
        ShootWeapon(activeWeapon);
    else if (w->mode == BURST && burstShotCount < w->burstSize)
        ShootWeapon(activeWeapon);
    else if (w->mode != BURST)
        burstShotCount = 0;
}

void ShootBehaviour::TargetAim() {
    // Cleared first, so LateUpdate solves the aim only after an Update that chose a target.
    targetAim = false;
    if (!isAiming || !getWeapon() || !cam) return;
    RaycastHit hit;
    // When the ray hits nothing, a point 1000 units ahead keeps the aim in the camera's direction.
    const Vector3 target = Physics::Raycast(cam->position(), cam->forward(), hit, kAimRayRange,
                                            shotMask, QueryTriggerInteraction::Ignore)
                               ? hit.point
                               : cam->position() + cam->forward() * 1000.f;
    if (aim) aim->solver.SetIKPosition(target);
    targetAim = true;
}

void ShootBehaviour::LateUpdate() {
    if (targetAim && aim) {
        aim->solver.SetIKPositionWeight(1);
        aim->solver.Update();
    }
    const InteractiveWeapon* w = getWeapon();
    if ((!isAiming || isAimBlocked) && AnimBool(coveringBool) && AnimBool(crouchBool)) {
        if (rightHand) rightHand->Rotate(RightHandCover);
    } else if (isAiming && w && w->type == SHORT && leftArm) {
        // The offset is added to the current angles, so it relies on the animation rewriting the
        // arm each frame; otherwise it would pile up.
        leftArm->SetLocalEulerAngles(leftArm->localEulerAngles() + LeftArmShortAim);
    }
    // Runs last, so the hands are handled after the arm rotations above.
    if (handIk) handIk->LateUpdate1();
}

void ShootBehaviour::AddWeapon(InteractiveWeapon* newWeapon) {
    if (!newWeapon) return;
    if (GunHolder) {
        newWeapon->transform()->SetParent(GunHolder.get());
        ZeroLocal(newWeapon->transform());
    }
    // Short weapons share slot 1. Long ones fill 2, then 3; with both taken, the long weapon in
    // hand is replaced, or slot 3 if none is in hand.
    int slot = 1;
    if (newWeapon->type == LONG) {
        if (!weapons[2])
            slot = 2;
        else if (!weapons[3])
            slot = 3;
        else
            slot = activeWeapon >= 2 ? activeWeapon : 3;
    } else if (newWeapon->type == NONE) {
        // Slot 0 is the empty hands: a weapon there could never be taken in hand again.
        Debug::LogWarning(newWeapon->gameObject()->name + " has no weapon type; taken as short");
    }
    if (InteractiveWeapon* old = weapons[slot].get()) {
        // The muzzle belongs to the weapon about to be dropped, so the pointer is cleared before
        // it leaves.
        if (slot == activeWeapon) gunMuzzle = nullptr;
        old->Drop();
    }
    weapons[slot] = newWeapon;
    // If the slot is the one in hand, the new weapon is holstered and equipped within this call,
    // and no change trigger goes to the animator because the slot number stays the same.
    ChangeWeapon(activeWeapon, slot);
}

void ShootBehaviour::Holster(InteractiveWeapon* weapon) {
    Transform* holder = RfileHolder.get();
    // Names starting with "Pistol" go to the pistol holder; others use the first rifle holder, or
    // the second when the first already has a child.
    if (weapon->gameObject()->name.rfind("Pistol", 0) == 0)
        holder = PistolHolder.get();
    else if (RfileHolder && RfileHolder->childCount() > 0)
        holder = RfileHolder1.get();
    if (holder) {
        weapon->transform()->SetParent(holder);
        ZeroLocal(weapon->transform());
    }
    gunMuzzle = nullptr;
    weapon->Toggle(false);
}

void ShootBehaviour::Equip(InteractiveWeapon* weapon) {
    if (GunHolder) {
        weapon->transform()->SetParent(GunHolder.get());
        ZeroLocal(weapon->transform());
    }
    gunMuzzle = weapon->transform()->Find("muzzle");
    weapon->Toggle(true);
}

void ShootBehaviour::ChangeWeapon(int oldWeapon, int newWeapon) {
    if (aimBehaviour) aimBehaviour->ResetAim();
    // The old weapon is put away first because Holster clears gunMuzzle and Equip sets it; in the
    // other order the new muzzle would be lost.
    if (oldWeapon >= 1 && oldWeapon < kSlots && weapons[oldWeapon])
        Holster(weapons[oldWeapon].get());
    // The double remainder brings negative indices into range: with 4 slots, -1 becomes (-1 + 4) %
    // 4 = 3. The loop then passes over empty slots and stops at 0 at the latest.
    int slot = ((newWeapon % kSlots) + kSlots) % kSlots;
    while (slot >= 1 && !weapons[slot]) slot = (slot + 1) % kSlots;
    if (slot >= 1) Equip(weapons[slot].get());
    activeWeapon = slot;
    if (slot != oldWeapon) {
        if (Animator* a = anim()) {
            a->SetTrigger(changeWeaponTrigger);
            a->SetInteger(weaponTypeInt, slot >= 1 ? (int)weapons[slot]->type : 0);
        }
    }
    SetWeaponCrosshair(activeWeapon > 0);
    PublishChange();
}

void ShootBehaviour::PublishChange() {
    InteractiveWeapon* w = getWeapon();
    // Slot and weapon are both compared, so a swap within one slot is reported while selecting the
    // same weapon again is not.
    if (activeWeapon == publishedSlot && publishedWeapon.get() == w) return;
    publishedSlot = activeWeapon;
    publishedWeapon = w;
    MatchEvent e;
    e.type = MatchEventType::WeaponChange;
    e.slot = activeWeapon;
    e.weapon = w ? w->WeaponID : -1;
    MatchEvents::Publish(e);
}

void ShootBehaviour::dropWeapon() {
    const int slot = activeWeapon;
    InteractiveWeapon* w = getWeapon();
    if (!w) return;
    // ChangeWeapon still needs the weapon in its slot to holster it, so the slot is emptied only
    // at the end.
    ChangeWeapon(slot, 0);
    w->Drop();
    weapons[slot] = nullptr;
}

int ShootBehaviour::SelectWeapon(int id) {
    // The slot left behind is returned so that a caller can pass it back later; an empty requested
    // slot leads ChangeWeapon on to another one.
    const int before = activeWeapon;
    ChangeWeapon(activeWeapon, id);
    return before;
}
