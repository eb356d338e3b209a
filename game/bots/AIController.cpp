#include "game/bots/AIController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"
#include "game/match/MapController.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/SlopeController.h"

namespace {
constexpr int kWalkableArea = 1;
}

void AIController::Start() {
    // 1. References.
    anim = GetComponentInChildren<Animator>();
    if (Camera* cam = Camera::main()) Cam = cam->transform();
    playerData = FindObjectOfType<SavePlayerData>();
    Map = FindObjectOfType<MapController>();
    AimIk = GetComponentInChildren<AimIK>();
    slop = GetComponentInChildren<SlopeController>();
    // 2. Solvers.
    lookAt = gameObject()->AddComponent<LookAtIK>();
    lookAt->SetEnabled(false);
    limb = GetComponent<LimbIK>();
    // 3. Minimap dot.
    if (Map) ownDot = Map->getNewDot();
    // 4.
    speedFloat = StringToHash("Speed");
    vFloat = StringToHash("V");
    hFloat = StringToHash("H");
    // 5.
    Ai = GetComponentInChildren<NavMeshAgent>();
    rig = GetComponent<Rigidbody>();
    if (anim) head = anim->GetBoneTransform(HumanBodyBones::Head);
    // 6.
    if (Collider* col = GetComponent<Collider>()) colExtents = col->bounds().extents;
    // 7.
    if (Ai) {
        Ai->updateRotation = false;
        Ai->autoTraverseOffMeshLink = false;
    }
    // 8.
    audio = GetComponent<AudioSource>();
    if (anim) anim->SetInteger("Weapon", 2);
    // 9. The bot starts asleep.
    if (AimIk) AimIk->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    if (slop) slop->SetEnabled(false);
    // 10.
    target = RandomNavmeshLocation(20.f);
    // 11-14, 18.
    PickWeapon();
    // 15.
    if (GameObject* g = GameObject::Find("GameController"))
        controller = g->GetComponentInChildren<GameController>();
    // 16, 17, 19.
    shootAccuricy = Random::Range(0.01f, 0.7f);
    sideSpeed = Random::Range(0.01f, 0.7f);
    if (Random::Range(0, 20) % 2 == 0) CanCrouch = true;
    pitch = Random::Range(0.9f, 1.6f);
}

void AIController::PickWeapon() {
    if (Weapons.empty()) {
        Debug::LogWarning("AIController: " + gameObject()->name + " has no weapon templates");
        return;
    }
    const Ref<GameObject>& chosen = Weapons[Random::Range(0, (int)Weapons.size())];
    if (!chosen) return;
    OwnWeapon = Instantiate(chosen.get(), WeaponHold ? WeaponHold.get() : transform());
    OwnWeapon->transform()->SetLocalPosition(Vector3(0));
    OwnWeapon->transform()->SetLocalEulerAngles(Vector3(0));
    OwnWeapon->SetActive(true);
    wepaon = OwnWeapon->GetComponent<InteractiveWeapon>();
    if (!wepaon) return;
    wepaon->TakeAI();
    wepaon->SetEnabled(false);
    shootClip = wepaon->shot_outside;
    reloadClip = wepaon->reloadSound;
    muzzle = wepaon->muzzel ? wepaon->muzzel.get() : OwnWeapon->transform()->Find("muzzle");
    Mag = MagSize = (float)wepaon->mag;
    Demage = (int)wepaon->bulletDamage / 2;
    miniShootTime = wepaon->ShootTime;
    MaxShootTime = wepaon->ShootTime + 0.5f;
}

void AIController::Update() {
    if (inZone && Ai) Ai->SetDestination(target);
    if (SelfUpdate) Update1();
}

void AIController::Update1() {
    isShoot = false;
    if (ownDot) {
        const Vector3 p = transform()->position();
        ownDot->SetLocalPosition({p.x, p.z, 0});
        if (Map && Map->MainGroup) {
            const Vector3 s = Map->MainGroup->localScale();
            ownDot->SetLocalScale({2.f / s.x, 2.f / s.y, 2.f / s.z});
        }
    }
    if (!tar) {
        if (GameObject* p = GameObject::Find("Player")) {
            tar = p->transform();
            tarAnimator = p->GetComponentInChildren<Animator>();
            playerG = p->GetComponentInChildren<PlayerHealthManager>();
        }
        return;
    }
    if (!TarHead) {
        if (Animator* a = tar->gameObject()->GetComponentInChildren<Animator>())
            TarHead = a->GetBoneTransform(HumanBodyBones::Head);
    }
    // The decision step (when awake, alive and inside the zone) comes with the bots'
    // movement; until then an awake bot keeps walking toward its target.
    DetectPlayer();
    if (Cam) {
        const Vector3 d = transform()->position() - Cam->position();
        CamDist = glm::length(d);
        CamSide = Vec3::Dot(d, Cam->forward());
    }
}

void AIController::DetectPlayer() {
    if (HEALTH < 0) return;
    if (Vec3::Distance(transform()->position(), tar->position()) > kWakeDistance) {
        Detected = false;
        return;
    }
    if (!Detected && !(audio && audio->isPlaying())) {
        if (slop) slop->SetEnabled(true);
        if (anim) anim->SetTrigger("ChangeWeapon");
    }
    Detected = true;
    if (!EnableEnemy) {
        EnableEnemy = true;
        if (Ai) Ai->SetEnabled(true);
        if (anim) anim->SetEnabled(true);
    }
}

Vector3 AIController::NavmeshPointNear(const Vector3& centre, float radius) {
    const Vector3 p = centre + Random::insideUnitSphere() * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(p, hit, radius, kWalkableArea)) return hit.position;
    return Vector3(0);
}

Vector3 AIController::RandomNavmeshLocation(float radius) {
    return NavmeshPointNear(transform()->position(), radius);
}

Vector3 AIController::RandomLocationNearPlayer(float radius) {
    return NavmeshPointNear(tar ? tar->position() : transform()->position(), radius);
}
bool AIController::hasWeapon() const {
    return (bool)wepaon;
}
