/*
 * Runs a bot from sleep to combat. Start collects components, draws the bot's character and leaves
 * it asleep until Wake switches it on. Each frame Update moves the bot, fires a pending shot and,
 * with SelfUpdate on, runs Update1, which finds the player, moves an awake bot and then checks
 * detection. Those steps share tar, which must be set before detection reads it; TakePlayer fills
 * it together with the player's animator and health.
 */
#include "game/bots/AIController.h"

#include <fmt/format.h>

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
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/BotTuning.h"
#include "game/match/GameController.h"
#include "game/match/MapController.h"
#include "game/match/MatchEvents.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/SlopeController.h"

using namespace BotTuning;

void AIController::Start() {
    // References.
    anim = GetComponentInChildren<Animator>();
    if (Camera* cam = Camera::main()) Cam = cam->transform();
    FindMatch();
    // The name that earns the player the coins of this bot's death.
    ReadSavedName();
    Map = FindObjectOfType<MapController>();
    AimIk = GetComponentInChildren<AimIK>();
    slop = GetComponentInChildren<SlopeController>();
    // Solvers.
    lookAt = gameObject()->AddComponent<LookAtIK>();
    lookAt->SetEnabled(false);
    limb = GetComponent<LimbIK>();
    // Minimap dot.
    if (Map) ownDot = Map->getNewDot();
    speedFloat = StringToHash("Speed");
    vFloat = StringToHash("V");
    hFloat = StringToHash("H");
    Ai = GetComponentInChildren<NavMeshAgent>();
    rig = GetComponent<Rigidbody>();
    if (anim) head = anim->GetBoneTransform(HumanBodyBones::Head);
    if (Collider* col = GetComponent<Collider>()) colExtents = col->bounds().extents;
    // The bot turns itself and crosses links itself.
    if (Ai) {
        Ai->updateRotation = false;
        Ai->autoTraverseOffMeshLink = false;
    }
    audio = GetComponent<AudioSource>();
    if (anim) anim->SetInteger("Weapon", 2);
    // The bot starts asleep.
    if (AimIk) AimIk->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    if (slop) slop->SetEnabled(false);
    target = RandomNavmeshLocation(20.f);
    PickWeapon();
    // Draws in this order, so that a seed gives every bot the same character.
    shootAccuricy = Random::Range(0.01f, 0.7f);
    sideSpeed = Random::Range(0.01f, 0.7f);
    // The upper bound is excluded, as in the weapon index, so this draws 0 to 19: 14 allows
    // crouching, 7 does not, an even chance.
    if (Random::Range(0, 20) % 2 == 0) CanCrouch = true;
    pitch = Random::Range(0.9f, 1.6f);
    // A player set in the content still needs its animation and health looked up.
    if (tar) TakePlayer(tar->gameObject());
}

// Without a usable weapon the bot has no ammunition: it never fires and drops nothing.
void AIController::PickWeapon() {
    if (Weapons.empty()) {
        Debug::LogWarning("AIController: " + gameObject()->name + " has no weapon templates");
        Mag = bullets = 0;
        return;
    }
    const Ref<GameObject>& chosen = Weapons[Random::Range(0, (int)Weapons.size())];
    if (!chosen) {
        Debug::LogWarning("AIController: " + gameObject()->name + " drew an empty weapon template");
        Mag = bullets = 0;
        return;
    }
    OwnWeapon = Instantiate(chosen.get(), WeaponHold ? WeaponHold.get() : transform());
    OwnWeapon->transform()->SetLocalPosition(Vector3(0));
    OwnWeapon->transform()->SetLocalEulerAngles(Vector3(0));
    OwnWeapon->SetActive(true);
    wepaon = OwnWeapon->GetComponent<InteractiveWeapon>();
    // The model stays on the bot even when it cannot fire.
    if (!wepaon) {
        Debug::LogWarning("AIController: " + gameObject()->name + "'s weapon has no InteractiveWeapon");
        Mag = bullets = 0;
        return;
    }
    wepaon->TakeAI();
    wepaon->SetEnabled(false);
    shootClip = wepaon->shot_outside;
    reloadClip = wepaon->reloadSound;
    muzzle = wepaon->muzzel ? wepaon->muzzel.get() : OwnWeapon->transform()->Find("muzzle");
    Mag = MagSize = (float)wepaon->mag;
    // The cast comes before the division, so the half is rounded down: 25.8 becomes 25, then 12.
    Demage = (int)wepaon->bulletDamage / 2;
    miniShootTime = wepaon->ShootTime;
    MaxShootTime = wepaon->ShootTime + 0.5f;
}

// Outside the zone, a false result from ZoneMovement ends the frame: no shot and no Update1.
void AIController::Update() {
    AutoJumpController();
    if (inZone) {
        Locomotion();
    } else if (!ZoneMovement()) {
        return;
    }
    // Comes before Update1, which clears isShoot first thing; the other order would lose a shot
    // still pending.
    if (isShoot) shoot();
    if (SelfUpdate) Update1();
}

void AIController::LateUpdate() {
    HandAndAimPass();
}

void AIController::Update1() {
    isShoot = false;
    PlaceMinimapDot();
    // DetectPlayer reads tar without a check, so this pass stops here even if FindPlayer succeeds;
    // the rest begins on the next one.
    if (!tar) {
        FindPlayer();
        return;
    }
    if (!TarHead) {
        if (Animator* a = tar->gameObject()->GetComponentInChildren<Animator>())
            TarHead = a->GetBoneTransform(HumanBodyBones::Head);
    }
    // Movement comes before detection, so a bot woken below first moves here on the next pass.
    // Health of exactly 0 still counts as alive; only a negative value stops it.
    if (EnableEnemy && HEALTH >= 0 && inZone) BasicMovement();
    DetectPlayer();
    MeasureCamera();
}

void AIController::PlaceMinimapDot() {
    if (!ownDot) return;
    const Vector3 p = transform()->position();
    // The map is flat: world x and z become the dot's x and y, so a bot at (12, 3, -7) is placed
    // at (12, -7, 0).
    ownDot->SetLocalPosition({p.x, p.z, 0});
    if (Map && Map->MainGroup) {
        const Vector3 s = Map->MainGroup->localScale();
        // Counteracts the group's zoom: at a group scale of 4 the dot gets 0.5, and 4 times 0.5 is
        // still 2.
        ownDot->SetLocalScale({2.f / s.x, 2.f / s.y, 2.f / s.z});
    }
}

// The match controller and the saved data; also from a death before setup ran (a bot shot in
// the frame of its release).
void AIController::FindMatch() {
    if (!controller)
        if (GameObject* g = GameObject::Find("GameController"))
            controller = g->GetComponentInChildren<GameController>();
    if (!playerData) playerData = FindObjectOfType<SavePlayerData>();
}

void AIController::FindPlayer() {
    if (GameObject* p = GameObject::Find("Player")) TakePlayer(p);
}

void AIController::TakePlayer(GameObject* p) {
    tar = p->transform();
    tarAnimator = p->GetComponentInChildren<Animator>();
    playerG = p->GetComponentInChildren<PlayerHealthManager>();
}

void AIController::MeasureCamera() {
    if (!Cam) return;
    const Vector3 d = transform()->position() - Cam->position();
    CamDist = glm::length(d);
    // Signed distance along the view: a bot 10 units straight ahead gives 10, one 10 behind gives
    // -10, while CamDist is 10 for both.
    CamSide = Vec3::Dot(d, Cam->forward());
}

void AIController::DetectPlayer() {
    if (HEALTH < 0) return;
    if (Vec3::Distance(transform()->position(), tar->position()) > kWakeDistance) {
        // Only the detection is dropped: EnableEnemy stays set, so a woken bot does not fall
        // asleep again here.
        Detected = false;
        return;
    }
    if (!Detected && !(audio && audio->isPlaying())) {
        if (slop) slop->SetEnabled(true);
        if (anim) anim->SetTrigger("ChangeWeapon");
    }
    Detected = true;
    if (!EnableEnemy) Wake(false, "player");
}

void AIController::Wake(bool withSlope, const char* by) {
    EnableEnemy = true;
    if (Ai) Ai->SetEnabled(true);
    if (anim) anim->SetEnabled(true);
    if (withSlope && slop) slop->SetEnabled(true);
    // A string_view compares the text, where comparing char pointers would depend on where the
    // literals are stored. A label other than "zone" or "hit" is noted as the player, while the
    // event carries it unchanged.
    const std::string_view who = by;
    Note(who == "zone" ? "woken by the zone" : who == "hit" ? "woken by a hit" : "woken by the player");
    MatchEvents::Publish({.type = MatchEventType::BotWake, .name = gameObject()->name, .by = by});
}

void AIController::Note(const char* why) {
    reasons_.Add(Time::time(), why);
}

bool AIController::hasWeapon() const {
    return (bool)wepaon;
}

std::string AIController::DebugLine() const {
    // The first match wins: an awake bot in the zone with no rounds left reads "out of ammo" even
    // if ahead is set.
    const char* mode = !EnableEnemy ? "asleep"
                       : !inZone    ? "zone return"
                       : (bullets + Mag <= 0) ? "out of ammo"
                       : ahead      ? "engaged"
                       : action     ? "alerted"
                                    : "roaming";
    const std::string tgt = taretTransform ? taretTransform->gameObject()->name : "-";
    return fmt::format("{}: {} target {} health {:.0f} mag {:.0f}/{:.0f} | {}", gameObject()->name,
                       mode, tgt, HEALTH, Mag, bullets, reasons_.Joined());
}
