// The player's hands on a rifle: the left hand reaches the weapon's grip only in the rifle
// states of the weapon layer with a weapon in hand; the right hand and elbow are held on
// their targets only while aiming or firing.
#include <gtest/gtest.h>

#include <memory>

#include "content/rig/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ik/LimbIK.h"
#include "game/player/HandsManager.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/WeaponInventory.h"

namespace {
// HandsScene wires a HandsManager to a rig, right-hand targets, a limb solver for the left arm and
// a weapon with a grip point. Hold plays one state of the weapon layer and runs a frame, after
// which the tests measure how far a hand bone is from its target. The right hand is placed during
// that frame, while the left waits for the test to call LateUpdate1, so it can be measured before
// and after. This inventory is a single settable reference, which lets a test empty the hands by
// clearing it.
class HeldWeapon : public WeaponInventory {
    ZF_COMPONENT(HeldWeapon)
  public:
    HeldWeapon() : WeaponInventory("HeldWeapon") {}
    Ref<InteractiveWeapon> inHand;
    void AddWeapon(InteractiveWeapon* w) override { inHand = w; }
    InteractiveWeapon* getWeapon() const override { return inHand.get(); }
};

// "pistol_aim" is the telling case: it is an aiming state, yet neither hand may be moved in it.
const char* const kWeaponStates[] = {"unarmed", "rifle_idle", "rifle_aim", "rifle_shot",
                                     "pistol_aim"};

AnimatorControllerPtr HandsController() {
    static const AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>("HandsTest");
        c->AddState(c->AddLayer("Base Layer"), "Idle");
        // Layer indices follow the order of the AddLayer calls. The base layer takes 0 and this
        // loop fills the indices below kWeaponLayer, so "Weapon" lands exactly on the index that
        // Hold plays on. Were kWeaponLayer 3, the loop would add layers 1 and 2.
        for (int l = 1; l < HandsManager::kWeaponLayer; ++l)
            c->AddState(c->AddLayer("Layer" + std::to_string(l)), "Empty");
        const int weapon = c->AddLayer("Weapon", 1.f, true);
        for (const char* s : kWeaponStates) c->AddState(weapon, s);
        c->Validate();
        return AnimatorControllerPtr(c);
    }();
    return shared;
}

// A character with a left-arm limb solver, right-hand targets out to its right and a weapon
// whose grip is ahead of its chest.
struct HandsScene {
    Runtime rt;
    GameObject* character = nullptr;
    Animator* anim = nullptr;
    HandsManager* hands = nullptr;
    HeldWeapon* inventory = nullptr;
    Transform* grip = nullptr;
    Transform* rightTarget = nullptr;

    HandsScene() {
        RigOptions rig;
        rig.controller = HandsController();
        rig.meshes = rig.colliders = rig.outfitSlots = false;
        character = BuildHumanoidRig("Player", nullptr, rig);
        anim = character->GetComponent<Animator>();
        auto* limb = character->AddComponent<LimbIK>();
        limb->solver.bone1 = anim->GetBoneTransform(HumanBodyBones::LeftUpperArm);
        limb->solver.bone2 = anim->GetBoneTransform(HumanBodyBones::LeftLowerArm);
        limb->solver.bone3 = anim->GetBoneTransform(HumanBodyBones::LeftHand);
        // Left enabled, the solver could move the arm during the frame itself, and the position
        // read before LateUpdate1 would no longer be the animated pose.
        limb->SetEnabled(false);
        inventory = character->AddComponent<HeldWeapon>();
        hands = character->AddComponent<HandsManager>();
        rightTarget = Point("RightHandTarget", {0.35f, 1.25f, 0.35f});
        hands->rf = rightTarget;
        hands->rfElbow = Point("RightElbowHint", {0.6f, 1.0f, -0.1f});

        GameObject* weapon = GameObject::Create("Rifle");
        auto* w = weapon->AddComponent<InteractiveWeapon>();
        w->SetEnabled(false);
        grip = Point("LeftHandPos", {-0.05f, 1.2f, 0.45f});
        w->leftHandPos = grip;
        inventory->inHand = w;
        rt.RunFrame();
    }
    // The object gets no parent, so the point stays where it is while the character animates.
    Transform* Point(const char* name, Vector3 at) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    // The frame after Play lets the animator enter the state and pose the bones before a test
    // reads them.
    void Hold(const char* state) {
        anim->Play(state, HandsManager::kWeaponLayer);
        rt.RunFrame();
    }
    Vector3 Hand(HumanBodyBones b) const { return anim->GetBoneTransform(b)->position(); }
};

bool IsRifleState(const char* s) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return std::string(s).rfind("rifle_", 0) == 0;
}
bool IsAimOrShot(const char* s) {
    return std::string(s) == "rifle_aim" || std::string(s) == "rifle_shot";
}
}  // namespace

TEST(HandsIK, LeftHandTakesTheGripOnlyInRifleStatesWithAWeapon) {
    for (bool armed : {true, false}) {
        for (const char* state : kWeaponStates) {
            // Each of the ten combinations gets a new scene, so a hand moved in one cannot carry
            // over into the next.
            HandsScene scene;
            if (!armed) scene.inventory->inHand = nullptr;
            scene.Hold(state);
            const Vector3 before = scene.Hand(HumanBodyBones::LeftHand);
            // If the animated hand already rested near the grip, the 0.01 check below would pass
            // without the solver doing anything.
            ASSERT_GT(Vec3::Distance(before, scene.grip->position()), 0.05f);
            scene.hands->LateUpdate1();
            const float toGrip =
                Vec3::Distance(scene.Hand(HumanBodyBones::LeftHand), scene.grip->position());
            if (armed && IsRifleState(state)) {
                EXPECT_LT(toGrip, 0.01f) << state;
            } else {
                // Compared exactly: outside the rifle states the pass must leave the bone
                // untouched, not merely close to where it was.
                EXPECT_EQ(scene.Hand(HumanBodyBones::LeftHand), before)
                    << state << (armed ? "" : ", empty hands");
            }
        }
    }
}

// There is no LateUpdate1 call here, because the frame inside Hold already places the right hand.
// The gap between the bounds 0.01 and 0.05 keeps a half-reached target from passing either way.
TEST(HandsIK, RightHandHeldOnItsTargetOnlyWhileAimingOrFiring) {
    for (const char* state : kWeaponStates) {
        HandsScene scene;
        scene.Hold(state);
        const float toTarget =
            Vec3::Distance(scene.Hand(HumanBodyBones::RightHand), scene.rightTarget->position());
        if (IsAimOrShot(state)) {
            EXPECT_LT(toTarget, 0.01f) << state;
        } else {
            EXPECT_GT(toTarget, 0.05f) << state;
        }
    }
}

// In "rifle_aim" an enabled HandsManager holds the hand on its target, so the switch is the only
// difference from the case above.
TEST(HandsIK, SwitchedOffHandsLeaveTheRightHandAlone) {
    HandsScene scene;
    scene.hands->SetEnabled(false);
    scene.Hold("rifle_aim");
    EXPECT_GT(Vec3::Distance(scene.Hand(HumanBodyBones::RightHand), scene.rightTarget->position()),
              0.05f);
}
