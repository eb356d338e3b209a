#pragma once
// InteractiveWeapon: one weapon object's data and its life in the world. The fields the
// bots and the kill feed read are here; falling, listing and pickup come with the weapons.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/WeaponTypes.h"

class Transform;
class BoxCollider;
class Sprite;

class InteractiveWeapon : public Behaviour {
    ZF_COMPONENT(InteractiveWeapon)
  public:
    InteractiveWeapon() = default;
    std::string label;
    AudioClipPtr shotSound, reloadSound, shot_outside, pickSound, dropSound;
    std::shared_ptr<Sprite> sprite;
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
    int mag = 30;
    int totalBullets = 90;
    int fullMag = 0;
    int maxBullets = 0;
    Ref<BoxCollider> col;
    bool pickable = false;
    float showDist = 2.f;
    float ShootTime = 0.5f;
    Ref<Transform> muzzel;
    float zoomAngle = 60.f;
    bool isSniper = false;
    bool show = false;
    bool grounded = false;
    Vector3 upA{0, 0.5f, 0};

    // A bot carries the weapon: its box collider is switched off.
    void TakeAI();
    // A bot drops it: collider on, falls again, levelled to its heading.
    void DropAI();
};
