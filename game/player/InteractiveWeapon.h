#pragma once
// InteractiveWeapon: one weapon object's data and its life in the world. It falls and
// settles on the ground, lists itself in the HUD's pickup list while the player is near,
// is handed to the player's weapon inventory when tapped, and keeps its own magazine and
// reserve. Bots carry the same component, disabled, until they drop the weapon.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/WeaponTypes.h"

class BoxCollider;
class GameObject;
class Image;
class SphereCollider;
class Sprite;
class Transform;
class WeaponInventory;
class WeaponUIManager;

class InteractiveWeapon : public Behaviour {
    ZF_COMPONENT(InteractiveWeapon)
  public:
    InteractiveWeapon() = default;
    // Also the weapon object's name once it starts; "Pistol..." holsters on the pistol holder.
    std::string label;
    AudioClipPtr shotSound, reloadSound, shot_outside, pickSound, dropSound;
    std::shared_ptr<Sprite> sprite;  // the weapon panel's picture while in hand
    float shotRateFactor = 1.f;
    Vector3 rightHandPosition{0}, relativeRotation{0};
    float bulletDamage = 10.f;
    float recoilAngle = 0.f;
    int WeaponID = 0;
    Ref<Transform> leftHandPos;
    WeaponType type = LONG;
    WeaponMode mode = AUTO;
    BulletType bulletType = Ammo_556;
    int burstSize = 3;
    int mag = 30;           // bullets in the magazine now
    int totalBullets = 90;  // reserve outside the magazine now
    int fullMag = 0;        // magazine capacity, taken from mag at start
    int maxBullets = 0;     // reserve at start, taken from totalBullets at start
    Ref<GameObject> player;
    Ref<GameObject> gameController;
    Ref<WeaponInventory> playerInventory;
    Ref<SphereCollider> interactiveRadius;
    Ref<BoxCollider> col;
    Ref<WeaponUIManager> weaponHud;
    bool pickable = false;
    Ref<GameObject> PickViewRoot, ButtomSample, button;
    Ref<Transform> ItemView;
    std::shared_ptr<Sprite> icon;  // the picture on the pickup-list button
    float showDist = 2.f;
    float ShootTime = 0.5f;
    int ignoreLayer = ~0;  // layers the weapon comes to rest on
    Ref<Transform> muzzel;
    float zoomAngle = 60.f;
    bool isSniper = false;
    bool show = false;
    bool grounded = false;
    Vector3 upA{0, 0.5f, 0};

    static constexpr float kPickupRadius = 2.f;
    static constexpr float kFallSpeed = 4.f;  // units per second
    static constexpr float kGroundRayLength = 0.5f;
    static constexpr float kGroundRayOverlap = 0.05f;  // of two rays on long frames
    static constexpr float kRestHeight = 0.2f;         // above the ground point
    static constexpr float kDropLift = 1.f;
    static constexpr float kDropSoundRange = 5.f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;

    // A bot carries the weapon: its box collider is switched off.
    void TakeAI();
    // A bot drops it: collider on, falls again, levelled to its heading.
    void DropAI();
    // The player lets go: lifted by 1, detached, listed again, falling to the ground.
    void Drop();
    // Taken into (true) or out of (false) the player's hand: the panel shows or hides.
    void Toggle(bool active);
    // Moves bullets from the reserve into the magazine; false when full or nothing to add.
    bool StartReload();
    // Takes one bullet from the magazine; false when it is empty.
    bool Shoot();
    void EndReload();
    // Refills the magazine and the reserve to their starting counts.
    void ResetBullets();
    int getMag() const { return mag; }
    void setBullet(int i) { totalBullets = i; }
    int getBullet() const { return totalBullets; }
    // Shows this weapon's picture and counts on the weapon panel.
    void UpdateHud();
    // The pickup-list button's click: hands the weapon to the player when pickable.
    void OnClick();

  private:
    void FindCollider();
    void AddPickupRadius();
    void Fall(float dt);
    void UpdateListing(float distanceToPlayer);
    void Delete();
    void Level();
};
