// The character rig: its named bones and slots, what the animator binds, and the poses
// the driver gives for walking, aiming, crouching, jumping and dying.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/rig/HumanoidPoseDriver.h"
#include "content/rig/HumanoidRig.h"
#include "content/rig/TestLocomotionController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderers.h"

using B = HumanBodyBones;

namespace {
// Goes on the rig's root object to note the names of the messages that reach it, in order and with
// repeats, so a test can count how often an event was sent.
class Receiver : public Behaviour {
    ZF_COMPONENT(Receiver)
  public:
    std::vector<std::string> calls;
    bool HandleMessage(std::string_view name, const MessageArg&) override {
        // The name comes as a view, which may not outlive the call, so a string of its own is
        // stored.
        calls.emplace_back(name);
        return true;
    }
};

struct RigTest : ::testing::Test {
    Runtime rt;  // 60 frames per simulated second
    GameObject* rig = nullptr;
    Animator* anim = nullptr;
    void SetUp() override {
        // Every test starts with a new rig whose options are the defaults apart from the
        // controller, so a state left by one test cannot reach another.
        RigOptions o;
        o.controller = BuildTestLocomotionController();
        rig = BuildHumanoidRig("Bot", nullptr, o);
        anim = rig->GetComponent<Animator>();
    }
    Transform* Bone(B b) const { return anim->GetBoneTransform(b); }
    float Height(B b) const {
        // Measured from the rig's root and in its own axes, so heights stay comparable when the
        // rig is moved or turned. It reads the fixture's rig only, never a copy.
        return rig->transform()->InverseTransformPoint(Bone(b)->position()).y;
    }
    Vector3 Local(B b) const {
        return rig->transform()->InverseTransformPoint(Bone(b)->position());
    }
};
}  // namespace

TEST_F(RigTest, BonesAndSlotsAreNamedObjectsUnderTheRoot) {
    const char* paths[] = {
        "Hips",
        "Hips/Spine/Chest/Neck/Head",
        "Hips/Spine/Chest/Neck/Head/HelmetSlot",
        "Hips/Spine/Chest/BagSlot",
        "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand",
        "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand/WeaponHolder",
        "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
        "Hips/RightUpperLeg/RightLowerLeg/RightFoot/RightToes",
    };
    for (const char* p : paths) EXPECT_NE(rig->transform()->Find(p), nullptr) << p;
    for (int b = 0; b < kHumanBoneCount; ++b) {
        // The loop expects an object for each bone number, so the one bone without an object is
        // skipped here and checked to be null after the loop.
        if ((B)b == B::UpperChest) continue;  // this rig has none
        Transform* t = Bone((B)b);
        ASSERT_NE(t, nullptr) << HumanBoneName((B)b);
        EXPECT_EQ(t->gameObject()->name, HumanBoneName((B)b));
    }
    EXPECT_EQ(Bone(B::UpperChest), nullptr);
    EXPECT_NE(rig->GetComponent<HumanoidPoseDriver>(), nullptr);
}

TEST_F(RigTest, StandsAboutOneMetreEightyWithRecolourableMeshes) {
    Bounds all;
    bool first = true;
    for (MeshRenderer* r : rig->GetComponentsInChildren<MeshRenderer>()) {
        Bounds b = r->bounds();
        // The first mesh replaces the empty box instead of being added to it, so that the box's
        // starting value does not count towards the size.
        if (first)
            all = b, first = false;
        else
            all.Encapsulate(b);
    }
    EXPECT_NEAR(all.max().y, 1.8f, 0.03f);
    EXPECT_NEAR(all.min().y, 0.f, 0.03f);
    MaterialPtr outfit = RigOutfitMaterial(rig);
    ASSERT_NE(outfit, nullptr);
    outfit->color = Color::red();
    Transform* leg = Bone(B::LeftUpperLeg);
    // Only the material is recoloured, yet the leg's mesh must show the colour: the mesh has to
    // use that very material and not a copy.
    EXPECT_EQ(leg->gameObject()->GetComponentInChildren<MeshRenderer>()->sharedMaterial->color,
              Color::red());
    EXPECT_NE(RigSkinMaterial(rig), outfit);
    EXPECT_EQ(RigOutfitMaterial(GameObject::Create("NotARig")), nullptr);

    RigOptions tall;
    tall.height = 2.f;
    // Leaving out the meshes must not leave out the bones, since the head is looked up just below.
    tall.meshes = false;
    GameObject* big = BuildHumanoidRig("Tall", nullptr, tall);
    EXPECT_TRUE(big->GetComponentsInChildren<MeshRenderer>().empty());
    Transform* head = big->GetComponent<Animator>()->GetBoneTransform(B::Head);
    // Bone heights grow in proportion to the rig's: 2 / 1.8 makes the head about 1.11 times as
    // high as on the default rig.
    EXPECT_NEAR(head->position().y, Bone(B::Head)->position().y * 2.f / 1.8f, 1e-3f);
}

TEST_F(RigTest, BonesCarryHitColliders) {
    EXPECT_NE(Bone(B::Head)->gameObject()->GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(Bone(B::Chest)->gameObject()->GetComponent<BoxCollider>(), nullptr);
    auto* thigh = Bone(B::LeftUpperLeg)->gameObject()->GetComponent<CapsuleCollider>();
    ASSERT_NE(thigh, nullptr);
    EXPECT_EQ(thigh->direction, 1);
    RigOptions none;
    none.colliders = false;
    GameObject* bare = BuildHumanoidRig("Bare", nullptr, none);
    EXPECT_TRUE(bare->GetComponentsInChildren<Collider>().empty());
}

TEST_F(RigTest, WalkingFeetLiftAndLand) {
    struct Case {
        float speed;
        float minPeak;
    };
    for (Case c : {Case{1.5f, 0.15f}, Case{5.f, 0.15f}}) {
        SCOPED_TRACE(c.speed);
        anim->SetFloat("Speed", c.speed);
        rt.RunSeconds(1.0);  // settle into the gait
        for (B foot : {B::LeftFoot, B::RightFoot}) {
            // Both start far outside any height a foot can have, so the first frame replaces them.
            float lo = 10.f, hi = -10.f;
            int lifts = 0;
            bool up = false;
            // 180 frames are three simulated seconds.
            for (int f = 0; f < 180; ++f) {
                rt.RunFrame();
                float h = Height(foot);
                lo = std::min(lo, h), hi = std::max(hi, h);
                // Two limits keep one step from being counted twice. Heights of 0.08, 0.16, 0.13,
                // 0.16 and 0.10 make a single lift, because the foot must drop below 0.11 before
                // the next one can count.
                if (!up && h > 0.15f) up = true, ++lifts;
                if (up && h < 0.11f) up = false;
            }
            EXPECT_GT(hi, c.minPeak);
            EXPECT_LT(lo, 0.11f);
            EXPECT_GT(lo, 0.f);   // never through the floor
            EXPECT_GE(lifts, 2);  // several full steps in 3 s
        }
    }
}

TEST_F(RigTest, StandingStillKeepsFeetPlantedAndTheRootMotionFollowsSpeed) {
    rt.RunSeconds(1.0);
    // The foot bone sits about 0.08 above the floor when the sole is down; the other tests use the
    // same figure for a planted foot.
    EXPECT_NEAR(Height(B::LeftFoot), 0.08f, 0.01f);
    EXPECT_NEAR(Height(B::RightFoot), 0.08f, 0.01f);
    EXPECT_NEAR(Height(B::Hips), 0.95f, 0.03f);

    rig->transform()->SetRotation(Quat::Euler(0, 90, 0));  // facing +X
    anim->applyRootMotion = true;
    anim->SetFloat("Speed", 2.f);
    rt.RunSeconds(2.0);
    EXPECT_NEAR(Vec3::Magnitude(anim->velocity()), 2.f, 1e-3f);
    // Two seconds at speed 2 would cover 4, and the limit of 3 leaves room for getting up to
    // speed. Turned by 90 degrees, the rig must move along X and stay at 0 on Z.
    EXPECT_GT(rig->transform()->position().x, 3.f);
    EXPECT_NEAR(rig->transform()->position().z, 0.f, 1e-3f);
}

TEST_F(RigTest, AimingRaisesTheRifleForward) {
    rt.RunSeconds(0.5);
    // Taken after half a second, when the idle pose has settled, for comparison with the raised
    // hand.
    Vector3 handDown = Local(B::RightHand);
    anim->SetBool("Aim", true);
    rt.RunSeconds(0.5);
    // Aiming plays on layer 1, while the tests for jumping and dying read their states from layer
    // 0.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
    Vector3 hand = Local(B::RightHand);
    EXPECT_GT(hand.z, 0.25f);
    EXPECT_GT(hand.y, 1.25f);
    EXPECT_GT(hand.y, handDown.y + 0.3f);
    EXPECT_GT(Local(B::LeftHand).z, hand.z);  // the support hand under the barrel
    Transform* holder = rig->transform()->Find(
        "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand/WeaponHolder");
    EXPECT_LT(Vec3::Angle(holder->forward(), rig->transform()->forward()), 5.f);
}

TEST_F(RigTest, CrouchLowersTheHipsAndKeepsTheFeetDown) {
    rt.RunSeconds(0.5);
    float standing = Height(B::Hips);
    anim->SetBool("Crouch", true);
    rt.RunSeconds(0.6);
    // A drop relative to the standing height: hips at 0.95 must come below 0.70.
    EXPECT_LT(Height(B::Hips), standing - 0.25f);
    EXPECT_NEAR(Height(B::LeftFoot), 0.08f, 0.02f);
    // The knees bend forward.
    EXPECT_GT(Local(B::LeftLowerLeg).z, 0.1f);
}

TEST_F(RigTest, AirborneTucksTheLegs) {
    anim->SetTrigger("Jump");
    // Cleared together with the trigger, so the rig stays in the air until the flag is set again
    // below; the second half then checks the landing.
    anim->SetBool("Grounded", false);
    rt.RunSeconds(0.6);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("Air"));
    EXPECT_GT(Height(B::LeftFoot), 0.25f);
    anim->SetBool("Grounded", true);
    rt.RunSeconds(0.6);
    EXPECT_NEAR(Height(B::LeftFoot), 0.08f, 0.02f);
}

TEST_F(RigTest, DeathLaysTheBodyDownOverASecond) {
    rt.RunSeconds(0.5);
    anim->SetInteger("die", 1);
    rt.RunSeconds(0.2);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("Dead"));
    EXPECT_GT(Height(B::Head), 1.2f);  // still falling
    float lowest = 10.f;
    // 72 frames are 1.2 s, which with the 0.2 s above takes the body past the end of its
    // one-second fall. The lowest point is gathered on every frame, since a limb could dip through
    // the floor and come back up before the end.
    for (int f = 0; f < 72; ++f) {
        rt.RunFrame();
        for (B b : {B::Head, B::Chest, B::Hips, B::LeftFoot, B::RightFoot, B::RightHand})
            lowest = std::min(lowest, Height(b));
    }
    EXPECT_GT(lowest, -0.05f);  // nothing sinks through the floor on the way down
    EXPECT_LT(Height(B::Head), 0.45f);
    EXPECT_LT(Height(B::Chest), 0.45f);
    // Lying still: another second changes nothing.
    Vector3 head = Local(B::Head);
    rt.RunSeconds(1.0);
    EXPECT_LT(Vec3::Distance(Local(B::Head), head), 1e-3f);
}

TEST_F(RigTest, ReloadMovesTheSupportHandAndSendsItsEvent) {
    // Added before the trigger is set, so that no event of the reload is missed.
    auto* rec = rig->AddComponent<Receiver>();
    rt.RunSeconds(0.3);
    anim->SetTrigger("Reload");
    float closest = 10.f;
    Transform* chest = Bone(B::Chest);
    // 150 frames, or 2.5 s, which must hold the whole reload: afterwards layer 1 has to be back in
    // "Empty".
    for (int f = 0; f < 150; ++f) {
        rt.RunFrame();
        // The offset is turned by the root's rotation and not by the chest's, so a leaning chest
        // moves the point but does not swing it around.
        Vector3 mag =
            chest->position() + rig->transform()->rotation() * Vector3(0.06f, -0.25f, 0.18f);
        closest = std::min(closest, Vec3::Distance(Bone(B::LeftHand)->position(), mag));
    }
    EXPECT_LT(closest, 0.05f);
    // Exactly one: a reload that sent its end event twice would fail just like one that never sent
    // it.
    EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "EndReloadWeapon"), 1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Empty"));
}

TEST_F(RigTest, CopiesPoseTheirOwnBones) {
    GameObject* copy = Instantiate(rig, Vector3(10, 0, 0), Quat::identity);
    auto* a = copy->GetComponent<Animator>();
    Transform* head = a->GetBoneTransform(B::Head);
    ASSERT_NE(head, nullptr);
    // The copy's animator must find the copy's own bones. If it still pointed at the original's,
    // the speed set below would make the original walk.
    EXPECT_TRUE(head->IsChildOf(copy->transform()));
    a->SetFloat("Speed", 1.5f);
    rt.RunSeconds(1.0);
    EXPECT_NEAR(Height(B::LeftFoot), 0.08f, 0.01f);  // the original stands still
    float lo = 10.f, hi = -10.f;
    for (int f = 0; f < 90; ++f) {
        rt.RunFrame();
        // Worked out by hand because Height reads the fixture's rig. The copy's own root is the
        // reference, so its place at x = 10 makes no difference.
        float h = copy->transform()
                      ->InverseTransformPoint(a->GetBoneTransform(B::LeftFoot)->position())
                      .y;
        lo = std::min(lo, h), hi = std::max(hi, h);
    }
    EXPECT_GT(hi, 0.15f);
    EXPECT_LT(lo, 0.11f);
}
