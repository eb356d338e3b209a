#pragma once
// AIController: one bot's whole state. Setup runs before the bot's first frame (when the
// match releases it); the match gives it its heavy update Update1 in rotation; a sleeping
// bot (agent and animation off) wakes when the player comes within 400 m.
// The decision step, firing, damage and death build on this state.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bots/HealthManager.h"

class AimIK;
class Animator;
class AudioSource;
class GameController;
class InteractiveWeapon;
class LimbIK;
class LookAtIK;
class MapController;
class NavMeshAgent;
class PlayerHealthManager;
class RectTransform;
class Rigidbody;
class SavePlayerData;
class SlopeController;
class Transform;

class AIController : public HealthManager {
    ZF_COMPONENT(AIController)
  public:
    AIController() = default;

    Ref<Animator> anim;
    Ref<Transform> tar;
    Ref<Transform> muzzle;
    Ref<Transform> AITarget;
    Ref<GameObject> shot;
    Ref<GameObject> sparks;
    Ref<GameObject> blood;
    // Weapon templates (live inactive objects) the bot picks one of at setup.
    std::vector<Ref<GameObject>> Weapons;
    Ref<Transform> WeaponHold;
    Ref<GameObject> OwnWeapon;
    Ref<InteractiveWeapon> wepaon;
    float bullets = 100;
    float Mag = 10;
    float MagSize = 20;
    float HEALTH = 100;
    int Demage = 10;
    Ref<Transform> TarHead;
    Ref<LimbIK> limb;
    Vector3 colExtents{0};
    AudioClipPtr shootClip, reloadClip, painClip1, painClip2, DyingClip;
    std::vector<AudioClipPtr> OyeClip;
    float sideSpeed = 0.5f;
    bool CanCrouch = false;
    float shootAccuricy = 1;
    Ref<GameObject> DropBox;
    Ref<NavMeshAgent> Ai;
    Ref<MapController> Map;
    Ref<SlopeController> slop;
    Vector3 target{0};
    Ref<Transform> head;
    Ref<Rigidbody> rig;
    bool action = false;
    Ref<AudioSource> audio;
    Ref<Animator> tarAnimator;
    Ref<SavePlayerData> playerData;
    Ref<AimIK> AimIk;
    Ref<LookAtIK> lookAt;
    Ref<RectTransform> ownDot;
    Ref<GameController> controller;
    Ref<PlayerHealthManager> playerG;
    int speedFloat = 0, vFloat = 0, hFloat = 0;
    Ref<AudioSource> shootA;
    float CamDist = 0;
    float CamSide = 0;
    Ref<Transform> Cam;
    int count = 0;
    Quaternion look = Quat::identity;
    float angleX = 0, angleZ = 0, angleY = 0;
    float dist = 0;
    float speed = 0;
    float jumping = 0, jumping1 = 0;
    Vector3 jumpDirection{0};
    bool SelfUpdate = false;
    bool DropDown = false;
    Vector3 LinkPos{0};
    bool Detected = false;
    bool EnableEnemy = false;
    float wTime = 0;
    bool showW = false;
    float shootDistance = 50;
    Ref<Transform> taretTransform;
    bool ENEMY = false;
    bool ahead = false;
    float distP = 0;
    bool playOYE = false;
    float pitch = 1;
    int ignoreLayer = ~0;
    bool isShoot = false;
    bool sided = true;
    float h = 0;
    float ShootTime = 0;
    float miniShootTime = 0.2f;
    float MaxShootTime = 1.5f;
    bool Reloading = false;
    Vector3 AimAdjustCrouch{0};
    std::string KillerName;
    int Killer_WEPAON_ID = 0;
    int coin = 15;
    bool inZone = true;

    static constexpr float kWakeDistance = 400.f;

    void Start() override;
    void Update() override;

    // The heavy update: minimap dot, finding the player, decisions, the wake-up test.
    void Update1();
    // A reachable point near the bot: the nearest walkable mesh point within radius of a
    // random point within radius; the origin when there is none.
    Vector3 RandomNavmeshLocation(float radius);
    Vector3 RandomLocationNearPlayer(float radius);

    // Setup steps that ran (for tests of partial content): the weapon was attached.
    bool hasWeapon() const;

  private:
    void DetectPlayer();
    void PickWeapon();
    Vector3 NavmeshPointNear(const Vector3& centre, float radius);
};
