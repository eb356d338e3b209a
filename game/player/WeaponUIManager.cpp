/*
 * Drives the weapon panel from the values its callers pass in and keeps no ammunition count of its
 * own. The child lookups run in Start and again from Toggle or UpdateWeaponHUD while the weapon
 * picture is missing, so both may be called earlier, though Start then hides the panel. Parts that
 * are not found are skipped.
 */
#include "game/player/WeaponUIManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void WeaponUIManager::FindParts() {
    Transform* t = transform();
    if (Transform* w = t->Find("Weapon")) weaponHud = w->gameObject()->GetComponent<Image>();
    if (Transform* m = t->Find("Data/Mag")) bulletMag = m->gameObject();
    if (Transform* l = t->Find("Data/Label"))
        totalBulletsHud = l->gameObject()->GetComponent<Text>();
}

void WeaponUIManager::Start() {
    nobulletColor = Color(0, 0, 0, 0);
    FindParts();
    Toggle(false);
}

void WeaponUIManager::Toggle(bool active) {
    if (!weaponHud) FindParts();
    if (!weaponHud) return;
    if (Transform* panel = weaponHud->transform()->parent()) panel->gameObject()->SetActive(active);
}

void WeaponUIManager::UpdateWeaponHUD(const std::shared_ptr<Sprite>& weaponSprite, int bulletsLeft,
                                      int fullMag, int extraBullets) {
    if (!weaponHud) FindParts();
    if (weaponHud && weaponSprite && weaponHud->sprite != weaponSprite)
        weaponHud->sprite = weaponSprite;
    if (bulletMag) {
        Transform* pips = bulletMag->transform();
        for (int i = 0; i < pips->childCount(); ++i) {
            Image* pip = pips->GetChild(i)->gameObject()->GetComponent<Image>();
            if (!pip) continue;
            // With 12 bullets left of a 30-bullet magazine, pips 0 to 11 take bulletColor, 12 to
            // 29 emptyBulletColor, and those from 30 on the transparent colour, which hides the
            // surplus.
            pip->color = i < bulletsLeft ? bulletColor
                         : i < fullMag   ? emptyBulletColor
                                         : nobulletColor;
        }
    }
    if (totalBulletsHud)
        totalBulletsHud->text = std::to_string(bulletsLeft) + "/" + std::to_string(extraBullets);
}
