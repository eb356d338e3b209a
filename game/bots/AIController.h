#pragma once
// AIController: one bot's whole state and behaviour.
//
// Setup runs when the match releases the bot; the match gives it its heavy update Update1 in
// rotation (one bot per physics step); a sleeping bot (agent and animation off) wakes when the
// player comes within 400 m or when the zone pushes it. The behaviour is split by concern:
//   AIController.cpp          setup, the every-frame order, Update1, the wake-up test, reasons
//   AIControllerDecisions.cpp the decision step BasicMovement (target, sight, facing, modes)
//   AIControllerMovement.cpp  locomotion, zone-return steering, link jumps, strafing, destinations
//   AIControllerCombat.cpp    firing, shot resolution and effects, reload, the hand and aim pass
//   AIControllerDamage.cpp    hits, zone damage, the death sequence and the loot box
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/bots/BotReasons.h"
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
class PickableAmmo;
class PickableItem;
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
    // Effect templates (live inactive objects); copies are switched on when spawned.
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
    // Loot templates (live inactive objects) for the worn helmet and bag kinds 0..2.
    Ref<PickableItem> helmet1, helmet2, helmet3;
    Ref<PickableItem> bag1, bag2, bag3;
    // Ammunition loot templates by the weapon's bullet type.
    Ref<PickableAmmo> am762, am45, am556, an12G, am9;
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

    void Start() override;
    // Every frame: the link watch, locomotion or zone return, the firing step, SelfUpdate.
    void Update() override;
    // After all per-frame updates: the hand and aim pass.
    void LateUpdate() override;

    // The heavy update: minimap dot, finding the player, decisions, the wake-up test.
    void Update1();
    // A hit: the attacker record, the destination jumps to the hit, alert, pain, death.
    void TakeDamage(Vector3 location, Vector3 direction, float damage, std::string name,
                    int weaponID) override;
    // One zone tick: pos is the ground point below the zone's centre, Dia its diameter less 5 m.
    void ZoneDamage(float damage, Vector3 pos, float Dia);
    // A reachable point near the bot: the nearest walkable mesh point within radius of a
    // random point within radius; the origin when there is none.
    Vector3 RandomNavmeshLocation(float radius);
    Vector3 RandomLocationNearPlayer(float radius);
    // A sphere test below the bot; writes "Grounded".
    bool IsGrounded();
    // Drops the weapon, dances and switches the bot off.
    void Dance();
    // The end event of the reload animation.
    void EndReloadWeapon();

    // Setup steps that ran (for tests of partial content): the weapon was attached.
    bool hasWeapon() const;
    // The last reasons this bot changed target or mode, oldest first.
    const BotReasons& reasons() const { return reasons_; }
    // One line for a debug overlay: name, mode, target, health, ammunition, last reasons.
    std::string DebugLine() const;
    // Decision steps run so far (the sight test runs on every other one).
    int decisionSteps() const { return decisionSteps_; }

  private:
    // --- core (AIController.cpp) ---
    void PickWeapon();
    void FindMatch();
    void FindPlayer();
    void TakePlayer(GameObject* player);
    void PlaceMinimapDot();
    void MeasureCamera();
    void DetectPlayer();
    // Switches the agent, the animation and (optionally) the slope handler on; by is
    // "player", "zone" or "hit".
    void Wake(bool withSlope, const char* by);
    // Records a reason when the mode or target changed.
    void Note(const char* why);

    // --- decisions (AIControllerDecisions.cpp) ---
    void BasicMovement();
    // The eye point of both sight rays: above the head, drawn sideways once per step.
    Vector3 EyePoint();
    // The nearest living bot other than this one (earlier in the list on equal distance).
    AIController* NearestOtherBot(float& bestDistance) const;
    void ChooseTarget(const Vector3& eye, AIController* nearestBot, float botDistance);
    void TargetPlayer();
    void TargetBot(AIController* bot);
    Vector3 TargetHeadPoint() const;
    // Whether the target's controller plays "rifle_shot" on the given layer.
    bool TargetFiring(int layer) const;
    void VoiceBark();
    void SightTest(const Vector3& eye);
    void SightCountdown();
    void Face();
    void Engaged();
    void NotEngaged();
    void OutOfAmmo();
    bool AnimBool(const char* name) const;
    void SetAnimBool(const char* name, bool value);
    bool InLookAround() const;
    int targetShotLayer_ = 4;  // BotTuning::kPlayerShotLayer or kBotShotLayer
    bool barkMissingLogged_ = false;

    // --- movement (AIControllerMovement.cpp) ---
    void Locomotion();
    // False when the path has no corners: the rest of this frame is skipped for the bot.
    bool ZoneMovement();
    void AutoJumpController();
    Sequence RunOffmeshLink();
    Sequence Parabola(NavMeshAgent* agent, Transform* obj, float height, float duration);
    Sequence side();
    Sequence side2();
    Vector3 NavmeshPointNear(const Vector3& centre, float radius);
    // Turns the bot about world up toward `look` by fraction t (yaw only).
    void TurnToward(const Vector3& point, float t);

    // --- combat (AIControllerCombat.cpp) ---
    void shoot();
    Sequence ShootDelay();
    void DrawShoot(Vector3 destination, Vector3 targetNormal, Transform* parent, bool placeSparks,
                   bool placeBulletHole, bool BLOOD);
    Sequence ReloadWeapon();
    void HandAndAimPass();
    // The reload animation's end event "EndReloadWeapon".
    bool HandleMessage(std::string_view name, const MessageArg& arg) override;
    // A shot struck the player: owner is the struck collider's rigid body (or its own object).
    void HitPlayer(Transform* owner, Vector3 point);
    // A shot struck a bot; struckCollider is the struck collider's position.
    void HitBot(Transform* owner, Vector3 point, Vector3 struckCollider);
    // The left hand onto the weapon's grip while a rifle state plays.
    void PoseLeftHand();
    // Raises the aim toward TarHead when aiming at a target ahead, else drops it.
    void PoseAim();
    int WeaponId() const;
    bool muzzleMissingLogged_ = false;

    // --- damage and death (AIControllerDamage.cpp) ---
    Sequence die();
    void DropLoot();
    // "die" is set (1 killed by a hit, 2 by the zone): a bot dies once.
    bool Dying() const;
    // Layers 1 and 2 off, "die" = how, the death sequence and the death sound.
    void BeginDeath(int how);
    void PlayAtHead(const AudioClipPtr& clip, float volume) const;
    // A hit death: the weapon lies on the map as a pickup carrying the bot's reserve.
    void DropWeaponAsPickup();
    // A zone death, once the body no longer collides: the weapon falls under physics and
    // lands; it is no pickup.
    void DropWeaponUnderPhysics();
    // A bot marked inside, or near its destination, heads for a random walkable point of the
    // zone; when none is found it keeps its course.
    void HeadBackIntoZone(const Vector3& pos, float Dia);
    void PublishDamage(float damage) const;
    void PublishDeath(const char* cause, int dropped, int droppedBullets) const;
    // Loot templates for the worn helmet and bag and the weapon's ammunition; null for none.
    PickableItem* HelmetLoot() const;
    PickableItem* BagLoot() const;
    PickableAmmo* AmmoLoot() const;
    // The player's saved name, read once (when the bot starts dying); the killer test
    // compares KillerName with it.
    void ReadSavedName();
    bool KilledByPlayer() const;
    int deathMark_ = 0;  // "die", kept also for a bot without an animation controller
    bool savedNameRead_ = false;
    std::string savedName_;

    BotReasons reasons_;
    int decisionSteps_ = 0;
};
