#pragma once
// WeaponUIManager: the HUD's weapon panel (picture, magazine pips, counts label). Weapons
// find it through GameController::wepaonsUI; its drawing comes with the weapons.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Image;
class Text;

class WeaponUIManager : public Behaviour {
    ZF_COMPONENT(WeaponUIManager)
  public:
    WeaponUIManager() = default;
    Color bulletColor{1, 1, 1, 1};
    Color emptyBulletColor{0, 0, 0, 1};
    Color nobulletColor{0, 0, 0, 0};
    Ref<Image> weaponHud;
    Ref<GameObject> bulletMag;
    Ref<Text> totalBulletsHud;
};
