// Firing, shot resolution and effects, the reload, the hand and aim pass, Dance.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bots/AIController.h"
#include "game/bots/BotTuning.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PlayerHealthManager.h"

using namespace BotTuning;

namespace {
// A switched-on copy of an effect template (templates are live inactive objects).
void SpawnEffect(const GameObject* original, Vector3 position, Quaternion rotation,
                 Transform* parent) {
    // A bot set up without this template just shows no effect; the shot itself still resolves.
    if (!original) return;
    GameObject* copy = Instantiate(original, position, rotation, parent);
    copy->SetActive(true);
}

// Gates the left-hand pose: in other states of the weapon layer, PoseLeftHand leaves the hand to
// the animation.
bool InRifleState(const Animator& anim) {
    const AnimatorStateInfo s = anim.GetCurrentAnimatorStateInfo(kWeaponLayer);
    return s.IsName("rifle_idle") || s.IsName("rifle_aim") || s.IsName("rifle_shot");
}
}  // namespace

// Firing hangs on the aim weight that PoseAim raises, so a bot starts shooting only once its aim
// has risen past kFireGate and stops when PoseAim drops the weight to 0. HandAndAimPass leaves the
// weight alone for bots out of view, so those keep whichever state they had.
void AIController::shoot() {
    if (!AimIk || AimIk->solver.IKPositionWeight <= kFireGate || Reloading) return;
    // A dying bot fires no new shot; shots already on their way still resolve.
    if (anim && anim->GetInteger("die") != 0) return;
    if (!muzzle) {
        // Without a weapon setup has said so; a weapon without a muzzle is said here, once.
        if (wepaon && !muzzleMissingLogged_)
            Debug::LogWarning("AIController: " + gameObject()->name + "'s weapon has no muzzle");
        muzzleMissingLogged_ = true;
        return;
    }
    // The countdown runs only in frames that pass the checks above, so a reload or lowered aim
    // pauses the wait instead of using it up.
    if (ShootTime > 0) ShootTime -= kShotTimerRate * Time::deltaTime();
    if (ShootTime > 0) return;
    ShootTime = Random::Range(miniShootTime, MaxShootTime);
    if (shootA && shootClip) shootA->PlayOneShot(shootClip);
    StartSequence(ShootDelay());
    // The round is spent at firing, not when the shot resolves. From a Mag of 10, the tenth shot
    // reaches 0 and starts the reload.
    Mag -= 1;
    if (Mag <= 0) {
        // Set here because ReloadWeapon begins with a wait; without it the bot could fire on
        // during that wait and start a second reload.
        Reloading = true;
        Note("reloading");
        StartSequence(ReloadWeapon());
    }
}

Sequence AIController::ShootDelay() {
    const float a = shootAccuricy;
    // The spread shrinks with the distance; a target at the muzzle must not divide by 0.
    const float d = std::max(dist, kMinSpreadDistance);
    const float x = Random::Range(-a / d, a) / d;
    // With shootAccuricy 1 and d 50, y lies within 0.02 either way, about 1 m up or down at 50 m.
    // A larger shootAccuricy therefore means a wider spread.
    const float y = Random::Range(-a / d, a / d);
    // Origin and direction are fixed before the wait, so the shot follows the line the muzzle had
    // at firing, while the hit test sees the world as it is after the delay.
    const Vector3 origin = muzzle->position();
    const Vector3 direction = muzzle->TransformDirection(Vector3(x, y, 1));
    co_await Wait(kShotDelay);

    RaycastHit hit;
    if (!Physics::SphereCast(origin, kShotRadius, direction, hit, kShotReach,
                             Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
                             rig.get())) {
        // A miss still shows the flash and the shot effect; with placeSparks false the end point
        // is not drawn.
        DrawShoot(origin + direction * kShotReach, Vec3::zero, nullptr, false, false, false);
        co_return;
    }
    if (hit.collider->CompareTag("Player")) {
        DrawShoot(hit.point, hit.normal, nullptr, true, false, true);
        HitPlayer(hit.transform, hit.point);
    } else if (hit.collider->CompareTag("Enemy")) {
        // Far from the player a bot-on-bot hit shows nothing at all.
        if (distP <= kEffectsRange) DrawShoot(hit.point, hit.normal, nullptr, true, false, true);
        HitBot(hit.transform, hit.point, hit.collider->transform()->position());
    } else {
        DrawShoot(hit.point, hit.normal, nullptr, true, false, false);
    }
}

void AIController::HitPlayer(Transform* owner, Vector3 point) {
    // The health component may sit on a child of the struck body, so the children are searched
    // too.
    auto* health = owner->gameObject()->GetComponentInChildren<PlayerHealthManager>();
    if (!health) return;
    health->TakeDamage(point, transform()->position(), (float)Demage, gameObject(), WeaponId());
}

void AIController::HitBot(Transform* owner, Vector3 point, Vector3 struckCollider) {
    auto* health = owner->GetComponent<HealthManager>();
    if (!health) return;
    // The victim keeps this name as KillerName: it goes into the kill feed and is compared with
    // the player's saved name to decide the coin reward.
    health->TakeDamage(point, transform()->position() - struckCollider, (float)Demage,
                       gameObject()->name, WeaponId());
}

int AIController::WeaponId() const {
    return wepaon ? wepaon->WeaponID : 0;
}

void AIController::DrawShoot(Vector3 destination, Vector3, Transform*, bool placeSparks, bool,
                             bool BLOOD) {
    // This runs after ShootDelay's wait, so the flash and shot effect appear where the muzzle is
    // now, which may differ from where the shot began.
    if (muzzle) {
        if (auto* flash = muzzle->gameObject()->GetComponentInChildren<ParticleSystem>())
            flash->Emit(2);
        SpawnEffect(shot.get(), muzzle->position(), muzzle->rotation(), nullptr);
    }
    if (!placeSparks) return;
    // Every impact hangs under the parent of the sparks template, so it stays where it struck.
    Transform* parent = sparks ? sparks->transform()->parent() : nullptr;
    SpawnEffect(BLOOD ? blood.get() : sparks.get(), destination, Quat::identity, parent);
}

Sequence AIController::ReloadWeapon() {
    // Reloading outlasts this sequence: the rounds move here, but firing stays blocked until the
    // animation's end event reaches EndReloadWeapon through HandleMessage.
    co_await Wait(kReloadDelay);
    // With MagSize 20 and a reserve of 100, an empty Mag becomes 20 and the reserve 80; with a
    // reserve of 15, Mag becomes 15 and the reserve 0.
    if (MagSize <= bullets) {
        Mag += MagSize;
        bullets -= MagSize;
    } else {
        Mag += bullets;
        bullets = 0;
    }
    if (anim) anim->SetBool("Reload", true);
    if (reloadClip) {
        const Vector3 at = muzzle ? muzzle->position() : transform()->position();
        AudioSource::PlayClipAtPoint(reloadClip, at, playerData ? playerData->SFX : 1.f);
    }
}

void AIController::EndReloadWeapon() {
    if (anim) {
        anim->SetBool("Reload", false);
        anim->SetTrigger("ChangeWeapon");
    }
    Reloading = false;
}

bool AIController::HandleMessage(std::string_view name, const MessageArg&) {
    if (name != "EndReloadWeapon") return false;
    EndReloadWeapon();
    return true;
}

// A bot closer than both limits is posed even when CamSide is negative, since its body can still
// be near the view.
void AIController::HandAndAimPass() {
    // Far from the camera, or behind it, nobody sees the pose: the aim weight keeps its value.
    if (CamDist >= kPoseNear || (CamDist >= kPoseBehind && CamSide < 0)) return;
    PoseLeftHand();
    PoseAim();
}

void AIController::PoseLeftHand() {
    if (!limb || !anim || !wepaon || !wepaon->leftHandPos || !OwnWeapon || HEALTH <= 0) return;
    if (!InRifleState(*anim)) return;
    const Transform* grip = wepaon->leftHandPos.get();
    limb->solver.SetIKPosition(grip->position());
    limb->solver.SetIKRotation(grip->rotation());
    limb->solver.SetIKPositionWeight(1);
    limb->solver.SetIKRotationWeight(1);
    limb->solver.Update();
}

void AIController::PoseAim() {
    if (!AimIk) return;
    // The sideways offset is taken in the bot's own space and from target, while the aim itself
    // goes to TarHead. It is a distance, not an angle, so the same limit allows a wider angle up
    // close.
    const float sideways = transform()->InverseTransformPoint(target).x;
    const bool aiming = inZone && TarHead && anim && anim->GetBool("Aim") &&
                        std::abs(sideways) < kAimSideLimit && !anim->GetBool("Reload") &&
                        HEALTH >= 0;
    IKSolverAim& aim = AimIk->solver;
    if (!aiming) {
        // The weight drops at once rather than easing out, which also closes the gate in shoot()
        // immediately.
        aim.SetIKPositionWeight(0);
        return;
    }
    const Vector3 head = TarHead->position();
    aim.SetIKPosition(head);
    aim.Update();
    const float w = aim.IKPositionWeight;
    // Each pass closes a share of the remaining gap: with a share of 0.1 the weight goes 0, 0.1,
    // 0.19, 0.271. The cap at 1 keeps a long frame from overshooting full weight.
    aim.SetIKPositionWeight(w + (1 - w) * std::min(1.f, kAimRiseRate * Time::deltaTime()));
    if (lookAt) {
        lookAt->solver.SetLookAtWeight(1);
        lookAt->solver.SetIKPosition(head);
    }
}

void AIController::Dance() {
    if (anim) {
        anim->CrossFade("Dance", kDanceFade);
        anim->SetInteger("Weapon", 0);
        anim->SetBool("Aim", false);
    }
    if (OwnWeapon) {
        OwnWeapon->transform()->SetParent(nullptr);
        // Its collider comes back with the body, so the weapon lands instead of falling away.
        if (wepaon && wepaon->col) wepaon->col->SetEnabled(true);
        // An existing body is reused, so a weapon that already has one does not get a second.
        Rigidbody* body = OwnWeapon->GetComponent<Rigidbody>();
        if (!body) body = OwnWeapon->AddComponent<Rigidbody>();
        body->AddForce(Vector3(0, kDanceThrow, 0));
    }
    // The aim solver is switched off so that it does not bend the dance pose toward the last
    // target.
    if (AimIk) AimIk->SetEnabled(false);
    Note("dancing");
    SetEnabled(false);
}
