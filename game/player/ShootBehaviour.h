#pragma once
// ShootBehaviour: the player's weapon handling. It holds the four weapon slots (0 empty
// hands, 1 the short weapon, 2 and 3 long weapons), reads the fire, reload, drop and change
// buttons, runs the fire cycle (single shot, burst, automatic, sniper on release), traces
// each shot from the camera into the bots and the world, and holsters, equips and drops
// weapons. Shots, reloads and weapon changes are published as match events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/WeaponHand.h"

class AimControl;
class AimIK;
class Animator;
class GameObject;
class HandsManager;
class InteractiveWeapon;
class SavePlayerData;
class Sprite;
struct RaycastHit;
class Transform;

class ShootBehaviour : public WeaponHand {
    ZF_COMPONENT(ShootBehaviour)
  public:
    ShootBehaviour() : WeaponHand("ShootBehaviour") {}

    std::string shootButton = "Fire1", pickButton = "E", changeButton = "Change",
                reloadButton = "R", dropButton = "Q";
    // Number keys: each takes its slot (1 to 3) into hand when that slot holds a weapon.
    std::string slotButtons[3] = {"Weapon1", "Weapon2", "Weapon3"};
    std::shared_ptr<Sprite> aimCrosshair, shootCrosshair;
    Ref<GameObject> muzzleFlash;
    // Inactive effect objects copied per shot: at the muzzle, on the world, on a bot.
    Ref<GameObject> shot, sparks, blood;
    float flashLife = 0.05f, impactLife = 0.4f;  // seconds the copies stay in the world
    float shotErrorRate = 0.02f;  // spread of un-aimed shots, along the camera's right
    float shotRateFactor = 1.f;   // the weapon in hand's, refreshed every fire-cycle step
    Vector3 LeftArmShortAim{0}, RightHandCover{0};  // pose corrections, degrees
    std::vector<Ref<InteractiveWeapon>> weapons;    // the four slots
    bool isAiming = false, isAimBlocked = false;
    Ref<Transform> gunMuzzle;  // "muzzle" of the weapon in hand
    Ref<Transform> rightHand, leftArm;
    float shotDecay = 0.5f, originalShotDecay = 0.5f;  // fire-cycle timer, seconds
    int burstShotCount = 0;                            // shots in this pull or burst
    Ref<AimControl> aimBehaviour;
    std::shared_ptr<Sprite> originalCrosshair;
    bool isShooting = false, isChangingWeapon = false, isShotAlive = false;
    // A reload the animation did not end (no "EndReloadWeapon" event) ends after this.
    float reloadTimeout = 2.f;
    Ref<Transform> GunHolder, RfileHolder, RfileHolder1, PistolHolder;
    Ref<SavePlayerData> playerData;
    std::string Name;  // the player's saved name, sent with every hit
    Ref<Transform> cam;
    int shotMask = ~(1 << 2);  // layers shots and the aim ray hit
    Ref<AimIK> aim;
    Ref<HandsManager> handIk;
    bool targetAim = false;

    static constexpr int kSlots = 4;
    static constexpr float kShotRange = 500.f;
    static constexpr float kAimRayRange = 100.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    bool HandleMessage(std::string_view name, const MessageArg& arg) override;

    InteractiveWeapon* getWeapon() const override;
    int getWeaponId() const { return activeWeapon; }
    BulletType getCurrentBulletType() const override;
    int GetBullets() const override;
    void FillBullets(int bb) override;
    int SelectWeapon(int id) override;
    void dropWeapon() override;
    void AddWeapon(InteractiveWeapon* newWeapon) override;
    // Ends a reload: clears the animation bool "Reload" and refreshes the weapon panel.
    void EndReloadWeapon();
    // One shot with the weapon of `slot`, when aiming with a bullet in its magazine.
    void ShootWeapon(int slot);
    // Puts the weapon of oldWeapon away and takes the first filled slot from newWeapon on.
    void ChangeWeapon(int oldWeapon, int newWeapon);
    // The aim behaviour's crosshair: the armed one, or the one it started with.
    void SetWeaponCrosshair(bool armed);

  private:
    enum class After { Done, Continue };
    void ReadInput();
    // The fire button is held and no pull is in progress.
    After FireInput(bool fireDown);
    bool TryReload();
    bool TryDrop();
    void TryChange();
    void TraceShot(InteractiveWeapon* weapon);
    void DrawShot(const RaycastHit* hit, GameObject* impact);
    void TargetAim();
    void FireCycleStep(float step);
    void Holster(InteractiveWeapon* weapon);
    void Equip(InteractiveWeapon* weapon);
    void SetRecoil(float angle);
    void PublishChange();
    Animator* anim() const;
    bool AnimBool(int hash) const;

    int weaponTypeInt = 0, changeWeaponTrigger = 0, shootingTrigger = 0, coveringBool = 0,
        aimBool = 0, blockedAimBool = 0, reloadBool = 0, crouchBool = 0;
    float reloadLeft = 0;
    int publishedSlot = 0;
    Ref<InteractiveWeapon> publishedWeapon;
};
