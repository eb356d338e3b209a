/*
 * Places the hands on a rifle by inverse kinematics, in two passes gated by the current state of
 * one animator layer. LateUpdate1 solves the left arm with LimbIK towards the held weapon's grip,
 * while OnAnimatorIK gives the Animator goals for the right hand and elbow. Start looks up the
 * components they use.
 */
#include "game/player/HandsManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/LimbIK.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/WeaponInventory.h"

void HandsManager::Start() {
    limb = GetComponent<LimbIK>();
    shooter = GetComponent<WeaponInventory>();
    anim = GetComponentInChildren<Animator>();
}

bool HandsManager::InRifleState() const {
    if (!anim) return false;
    const AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(kWeaponLayer);
    return state.IsName("rifle_idle") || state.IsName("rifle_aim") || state.IsName("rifle_shot");
}

bool HandsManager::IsAimingOrFiring() const {
    if (!anim) return false;
    const AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(kWeaponLayer);
    return state.IsName("rifle_aim") || state.IsName("rifle_shot");
}

void HandsManager::LateUpdate1() {
    // In rifle_idle only this pass acts; the right hand then gets no goal from this class.
    if (!InRifleState() || !shooter || !limb) return;
    InteractiveWeapon* weapon = shooter->getWeapon();
    if (!weapon || !weapon->leftHandPos) return;
    const Transform* grip = weapon->leftHandPos.get();
    // Target and weights go in first, since Update is what solves the limb.
    limb->solver.SetIKPosition(grip->position());
    limb->solver.SetIKRotation(grip->rotation());
    limb->solver.SetIKPositionWeight(1);
    limb->solver.SetIKRotationWeight(1);
    limb->solver.Update();
}

void HandsManager::OnAnimatorIK(int /*layerIndex*/) {
    // IsAimingOrFiring is false without an Animator, which covers the uses of anim below.
    if (!enabled() || !IsAimingOrFiring() || !rf || !rfElbow) return;
    anim->SetIKHintPosition(AvatarIKHint::RightElbow, rfElbow->position());
    anim->SetIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
    anim->SetIKPosition(AvatarIKGoal::RightHand, rf->position());
    anim->SetIKRotation(AvatarIKGoal::RightHand, rf->rotation());
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
}
