#pragma once
// HandsManager: the player's hands on a raised rifle. The left hand goes to the weapon's
// fore-grip through a two-bone limb solver; while aiming or firing, the right hand and
// elbow are held on fixed targets of the character.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class LimbIK;
class Transform;
class WeaponInventory;

class HandsManager : public Behaviour {
    ZF_COMPONENT(HandsManager)
  public:
    HandsManager() = default;
    Ref<Animator> anim;
    Ref<Transform> lf;  // kept for the scene; the left hand follows the weapon instead
    Ref<Transform> rf;
    Ref<Transform> rfElbow;
    Ref<WeaponInventory> shooter;
    Ref<LimbIK> limb;

    // Animation layer whose state tells whether a rifle is held.
    static constexpr int kWeaponLayer = 4;

    void Start() override;
    // The left-hand pass; the shooting behaviour calls it once all per-frame updates ran.
    void LateUpdate1();
    void OnAnimatorIK(int layerIndex) override;

  private:
    bool InRifleState() const;
    bool IsAimingOrFiring() const;
};
