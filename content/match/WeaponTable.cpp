#include "content/match/WeaponTable.h"

#include "content/audio/SynthClips.h"
#include "content/match/Icons.h"
#include "content/rig/BoxModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/InteractiveWeapon.h"

const std::vector<WeaponData>& WeaponTable() {
    static const std::vector<WeaponData> table = {
        {0, "AssaultRifle", LONG, AUTO, Ammo_762, 25.9f, 30, 90, 0.5f, 1, 2.5f, 55, false,
         "Shot_Rifle", 0.9f},
        {1, "Carbine", LONG, AUTO, Ammo_556, 22.f, 30, 90, 0.45f, 1.1f, 2, 55, false, "Shot_Rifle",
         0.85f},
        {2, "BattleRifle", LONG, BURST, Ammo_556, 24.f, 20, 60, 0.55f, 1, 2.2f, 50, false,
         "Shot_Rifle", 0.95f},
        {3, "SMG", LONG, AUTO, Ammo_45, 18.f, 25, 100, 0.35f, 1.4f, 1.5f, 60, false, "Shot_Pistol",
         0.6f},
        {4, "SniperRifle", LONG, SEMI, Ammo_762, 75.f, 5, 20, 1.5f, 0.5f, 6, 20, true,
         "Shot_Sniper", 1.15f},
        {5, "Shotgun", LONG, SEMI, Ammo_12Guage, 26.f, 2, 10, 1.2f, 0.6f, 5, 60, false,
         "Shot_Shotgun", 0.9f},
        {6, "Pistol", SHORT, SEMI, Ammo_9, 15.f, 15, 45, 0.4f, 1.2f, 1.5f, 60, false, "Shot_Pistol",
         0.3f},
        {7, "PistolHeavy", SHORT, SEMI, Ammo_45, 18.f, 7, 28, 0.5f, 1, 2, 60, false, "Shot_Pistol",
         0.3f},
    };
    return table;
}

GameObject* BuildWeaponTemplate(const WeaponData& data, Transform* parent) {
    GameObject* g = GameObject::Create(data.label, parent);
    auto* w = g->AddComponent<InteractiveWeapon>();
    w->label = data.label;
    w->WeaponID = data.WeaponID;
    w->type = data.type;
    w->mode = data.mode;
    w->bulletType = data.bulletType;
    w->bulletDamage = data.bulletDamage;
    w->mag = data.mag;
    w->totalBullets = data.totalBullets;
    w->ShootTime = data.ShootTime;
    w->shotRateFactor = data.shotRateFactor;
    w->recoilAngle = data.recoilAngle;
    w->zoomAngle = data.zoomAngle;
    w->isSniper = data.isSniper;
    w->shotSound = w->shot_outside = GetSynthClip(data.shotClip);
    w->reloadSound = GetSynthClip("Reload");
    w->pickSound = w->dropSound = GetSynthClip("Pickup");
    w->sprite = w->icon = Icons::Weapon(data.WeaponID);
    // Comes to rest on anything but characters (player 8, bots 9) and "Ignore Raycast".
    w->ignoreLayer = ~((1 << 2) | (1 << 8) | (1 << 9));

    const Vector3 size{0.08f, 0.16f, data.length};
    GameObject* body =
        AddBoxModel("Body", g->transform(), {0, 0, data.length * 0.35f}, size,
                    MakeColourMaterial("Weapon_" + data.label, Color(0.15f, 0.15f, 0.17f, 1)));
    auto* col = body->AddComponent<BoxCollider>();
    w->col = col;

    GameObject* muzzle = GameObject::Create("muzzle", g->transform());
    muzzle->transform()->SetLocalPosition({0, 0.03f, data.length * 0.85f});
    w->muzzel = muzzle->transform();
    GameObject* leftHand = GameObject::Create("LeftHandPos", g->transform());
    leftHand->transform()->SetLocalPosition(
        {0, -0.05f, data.length * (data.type == SHORT ? 0.1f : 0.5f)});
    w->leftHandPos = leftHand->transform();
    g->SetActive(false);
    return g;
}
