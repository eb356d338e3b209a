#pragma once
// The game's weapons: their data and their object templates. The weapon id indexes the
// kill feed's icons.
#include <string>
#include <vector>

#include "game/player/WeaponTypes.h"

class GameObject;
class InteractiveWeapon;
class Transform;

struct WeaponData {
    int WeaponID = 0;
    std::string label;
    WeaponType type = LONG;
    WeaponMode mode = AUTO;
    BulletType bulletType = Ammo_556;
    float bulletDamage = 10;
    int mag = 30;
    int totalBullets = 90;
    float ShootTime = 0.5f;
    float shotRateFactor = 1;
    float recoilAngle = 2;
    float zoomAngle = 60;
    bool isSniper = false;
    std::string shotClip;  // synthesised clip name
    float length = 0.8f;   // metres, for the model
};

// Every weapon, indexed by WeaponID.
const std::vector<WeaponData>& WeaponTable();

// Gives the weapon its data: every stat above, and its shot, reload and pickup sounds.
void ApplyWeaponData(const WeaponData& data, InteractiveWeapon& w);

// An inactive weapon object made from its data: InteractiveWeapon, a box collider on the child
// "Body", the child "muzzle" at the barrel's end and a simple model.
GameObject* BuildWeaponTemplate(const WeaponData& data, Transform* parent = nullptr);
