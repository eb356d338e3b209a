/*
 * Holds the stats of each weapon and turns a row of them into a weapon object. A row is copied
 * onto the weapon component, with its sounds and icon looked up by clip name and id, and the
 * model, muzzle and left-hand point are then placed in proportion to the row's length. The
 * finished object is left inactive, to serve as a template.
 */
#include "content/match/WeaponTable.h"

#include "content/audio/SynthClips.h"
#include "content/match/Icons.h"
#include "content/rig/BoxModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/InteractiveWeapon.h"

// Built on the first call and kept for the rest of the program, so references to its rows stay
// valid.
const std::vector<WeaponData>& WeaponTable() {
    // A row's position must equal its WeaponID, because callers index the table by id. Add a new
    // weapon at the end with the next id, 8, and give it an icon under the same id. Fields left
    // out of a row fall back to the defaults in WeaponData, and those named must follow the order
    // of declaration there.
    static const std::vector<WeaponData> table = {
        {.WeaponID = 0,
         .label = "AssaultRifle",
         .type = LONG,
         .mode = AUTO,
         .bulletType = Ammo_762,
         .bulletDamage = 25.9f,
         .mag = 30,
         .totalBullets = 90,
         .ShootTime = 0.5f,
         .shotRateFactor = 1.f,
         .recoilAngle = 2.5f,
         .zoomAngle = 55.f,
         .isSniper = false,
         .shotClip = "Shot_Rifle",
         .length = 0.9f},
        {.WeaponID = 1,
         .label = "Carbine",
         .type = LONG,
         .mode = AUTO,
         .bulletType = Ammo_556,
         .bulletDamage = 22.f,
         .mag = 30,
         .totalBullets = 90,
         .ShootTime = 0.45f,
         .shotRateFactor = 1.1f,
         .recoilAngle = 2.f,
         .zoomAngle = 55.f,
         .isSniper = false,
         .shotClip = "Shot_Rifle",
         .length = 0.85f},
        {.WeaponID = 2,
         .label = "BattleRifle",
         .type = LONG,
         .mode = BURST,
         .bulletType = Ammo_556,
         .bulletDamage = 24.f,
         .mag = 20,
         .totalBullets = 60,
         .ShootTime = 0.55f,
         .shotRateFactor = 1.f,
         .recoilAngle = 2.2f,
         .zoomAngle = 50.f,
         .isSniper = false,
         .shotClip = "Shot_Rifle",
         .length = 0.95f},
        {.WeaponID = 3,
         .label = "SMG",
         .type = LONG,
         .mode = AUTO,
         .bulletType = Ammo_45,
         .bulletDamage = 18.f,
         .mag = 25,
         .totalBullets = 100,
         .ShootTime = 0.35f,
         .shotRateFactor = 1.4f,
         .recoilAngle = 1.5f,
         .zoomAngle = 60.f,
         .isSniper = false,
         .shotClip = "Shot_Pistol",
         .length = 0.6f},
        {.WeaponID = 4,
         .label = "SniperRifle",
         .type = LONG,
         .mode = SEMI,
         .bulletType = Ammo_762,
         .bulletDamage = 75.f,
         .mag = 5,
         .totalBullets = 20,
         .ShootTime = 1.5f,
         .shotRateFactor = 0.5f,
         .recoilAngle = 6.f,
         .zoomAngle = 20.f,
         .isSniper = true,
         .shotClip = "Shot_Sniper",
         .length = 1.15f},
        {.WeaponID = 5,
         .label = "Shotgun",
         .type = LONG,
         .mode = SEMI,
         .bulletType = Ammo_12Guage,
         .bulletDamage = 26.f,
         .mag = 2,
         .totalBullets = 10,
         .ShootTime = 1.2f,
         .shotRateFactor = 0.6f,
         .recoilAngle = 5.f,
         .zoomAngle = 60.f,
         .isSniper = false,
         .shotClip = "Shot_Shotgun",
         .length = 0.9f},
        {.WeaponID = 6,
         .label = "Pistol",
         .type = SHORT,
         .mode = SEMI,
         .bulletType = Ammo_9,
         .bulletDamage = 15.f,
         .mag = 15,
         .totalBullets = 45,
         .ShootTime = 0.4f,
         .shotRateFactor = 1.2f,
         .recoilAngle = 1.5f,
         .zoomAngle = 60.f,
         .isSniper = false,
         .shotClip = "Shot_Pistol",
         .length = 0.3f},
        {.WeaponID = 7,
         .label = "PistolHeavy",
         .type = SHORT,
         .mode = SEMI,
         .bulletType = Ammo_45,
         .bulletDamage = 18.f,
         .mag = 7,
         .totalBullets = 28,
         .ShootTime = 0.5f,
         .shotRateFactor = 1.f,
         .recoilAngle = 2.f,
         .zoomAngle = 60.f,
         .isSniper = false,
         .shotClip = "Shot_Pistol",
         .length = 0.3f},
    };
    return table;
}

// Overwrites the weapon's stats, sounds and icons, but creates no objects, so it needs only the
// component. The row's length is not copied: it matters only to the model built in
// BuildWeaponTemplate.
void ApplyWeaponData(const WeaponData& data, InteractiveWeapon& w) {
    w.WeaponID = data.WeaponID;
    w.label = data.label;
    w.type = data.type;
    w.mode = data.mode;
    w.bulletType = data.bulletType;
    w.bulletDamage = data.bulletDamage;
    w.mag = data.mag;
    w.totalBullets = data.totalBullets;
    w.ShootTime = data.ShootTime;
    w.shotRateFactor = data.shotRateFactor;
    w.recoilAngle = data.recoilAngle;
    w.zoomAngle = data.zoomAngle;
    w.isSniper = data.isSniper;
    // Both shot sounds get the same clip, so a weapon sounds alike wherever it is fired.
    w.shotSound = w.shot_outside = GetSynthClip(data.shotClip);
    w.reloadSound = GetSynthClip("Reload");
    w.pickSound = w.dropSound = GetSynthClip("Pickup");
    // The weapon id picks the picture, and the same one fills both fields.
    w.sprite = w.icon = Icons::Weapon(data.WeaponID);
    // Comes to rest on anything but characters (player 8, bots 9) and "Ignore Raycast".
    w.ignoreLayer = ~((1 << 2) | (1 << 8) | (1 << 9));
}

namespace {
// The flash the shooter emits a few particles of at every shot.
void AddMuzzleParticles(Transform* muzzle) {
    // Being a child of the muzzle, the flash moves and turns with the weapon.
    auto* ps = GameObject::Create("MuzzleFlash", muzzle)->AddComponent<ParticleSystem>();
    ps->maxParticles = 10;
    // At 2 m/s for 0.08 s a particle travels about 0.16 m, which keeps the flash close to the
    // barrel.
    ps->startLifetime = 0.08f;
    ps->startSpeed = 2.f;
    ps->startSize = 0.06f;
    ps->startColor = Color(1.f, 0.8f, 0.3f, 1);
    ps->coneAngle = 15.f;
}
}  // namespace

// Builds the object in its own frame with the barrel along +z, and names it after the weapon's
// label. The stats go on first, then the collider, muzzle and hand point are hooked into the
// component as they are made.
GameObject* BuildWeaponTemplate(const WeaponData& data, Transform* parent) {
    GameObject* g = GameObject::Create(data.label, parent);
    auto* w = g->AddComponent<InteractiveWeapon>();
    ApplyWeaponData(data, *w);

    // Width and height are the same for every weapon; only the length along z varies.
    const Vector3 size{0.08f, 0.16f, data.length};
    // The box's centre sits 0.35 of the length ahead of the grip at the origin. A 0.9 m rifle
    // therefore reaches from -0.135 m behind it to 0.765 m in front.
    GameObject* body =
        AddBoxModel("Body", g->transform(), {0, 0, data.length * 0.35f}, size,
                    MakeColourMaterial("Weapon_" + data.label, Color(0.15f, 0.15f, 0.17f, 1)));
    // The collider lives on the child "Body", not on the root, so the component keeps a pointer to
    // it.
    auto* col = body->AddComponent<BoxCollider>();
    w->col = col;

    GameObject* muzzle = GameObject::Create("muzzle", g->transform());
    // 0.85 is the centre's 0.35 plus half the length, which puts the muzzle exactly on the box's
    // front face: 0.765 m for the 0.9 m rifle. Change the two factors together.
    muzzle->transform()->SetLocalPosition({0, 0.03f, data.length * 0.85f});
    w->muzzel = muzzle->transform();
    AddMuzzleParticles(muzzle->transform());
    GameObject* leftHand = GameObject::Create("LeftHandPos", g->transform());
    // Long weapons are held halfway along, 0.45 m ahead on a 0.9 m rifle. Short ones bring the
    // left hand back to the grip, 0.03 m ahead on a 0.3 m pistol.
    leftHand->transform()->SetLocalPosition(
        {0, -0.05f, data.length * (data.type == SHORT ? 0.1f : 0.5f)});
    w->leftHandPos = leftHand->transform();
    // Switched off last, once all the parts are in place; whoever copies the template has to
    // activate the copy.
    g->SetActive(false);
    return g;
}
