#pragma once
// WeaponUIManager: the HUD's weapon panel: the picture of the weapon in hand, one pip per
// bullet of the magazine and the "magazine/reserve" label. Weapons find it through
// GameController::wepaonsUI.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameObject;
class Image;
class Sprite;
class Text;

class WeaponUIManager : public Behaviour {
    ZF_COMPONENT(WeaponUIManager)
  public:
    WeaponUIManager() = default;
    Color bulletColor{1, 1, 1, 1};
    Color emptyBulletColor{0, 0, 0, 1};
    Color nobulletColor{0, 0, 0, 0};
    Ref<Image> weaponHud;       // the child "Weapon"
    Ref<GameObject> bulletMag;  // the child "Data/Mag": the pips, in order
    Ref<Text> totalBulletsHud;  // the child "Data/Label"

    // Finds the children and hides the panel until a weapon is taken in hand.
    void Start() override;
    // Shows or hides the whole panel (the parent of the weapon picture).
    void Toggle(bool active);
    // Shows weaponSprite (when set), colours the pips for bulletsLeft of fullMag and writes
    // "bulletsLeft/extraBullets".
    void UpdateWeaponHUD(const std::shared_ptr<Sprite>& weaponSprite, int bulletsLeft, int fullMag,
                         int extraBullets);

  private:
    void FindParts();
};
