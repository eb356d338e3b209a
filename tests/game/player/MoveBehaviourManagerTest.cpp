// The behaviour manager: which behaviour runs its local steps (current, overriding,
// temporarily locked), sprint permission, and the ground test.
#include <gtest/gtest.h>

#include "tests/game/player/MoveTestFixture.h"

namespace {
// Counts the calls it receives, so a test can see which behaviour the manager ran. The
// constructor's name gives each probe its own behaviour code, which is why probes on one player
// need different names.
class ProbeBehaviour : public GenericBehaviour {
    ZF_COMPONENT(ProbeBehaviour)
  public:
    ProbeBehaviour() : GenericBehaviour("ProbeBehaviour") {}
    explicit ProbeBehaviour(const char* name) : GenericBehaviour(name) {}
    int fixedSteps = 0, lateSteps = 0, overridden = 0;
    void LocalFixedUpdate() override { ++fixedSteps; }
    void LocalLateUpdate() override { ++lateSteps; }
    void OnOverride() override { ++overridden; }
};

// The members are initialised in the order they are declared, and each relies on those above it:
// the runtime before any object, and the player and manager before Add is called for the probes.
// Moving a probe above the manager would make Add use an uninitialised pointer.
struct Managed {
    Runtime rt;
    InputSystem* input = InputSystem::Install(rt);
    GameObject* player = GameObject::Create("Player");
    BasicBehaviour* manager = player->AddComponent<BasicBehaviour>();
    ProbeBehaviour* walk = Add("Walk");
    ProbeBehaviour* aim = Add("Aim");
    ProbeBehaviour* cover = Add("Cover");
    Managed() { manager->RegisterDefaultBehaviour(walk->GetBehaviourCode()); }
    ProbeBehaviour* Add(const char* name) {
        auto* b = player->AddComponent<ProbeBehaviour>(name);
        manager->SubscribeBehaviour(b);
        return b;
    }
};

TEST(MoveManagerTest, OverridingBehavioursReplaceTheCurrentOneInArrivalOrder) {
    Managed m;
    m.rt.RunFrames(3);
    const int walked = m.walk->fixedSteps;
    // Fixed steps do not match frames one to one, so this asks only for more than zero, while the
    // late step is expected exactly once in each of the 3 frames.
    EXPECT_GT(walked, 0);
    EXPECT_EQ(m.walk->lateSteps, 3);

    EXPECT_TRUE(m.manager->OverrideWithBehaviour(m.cover));
    EXPECT_TRUE(m.manager->OverrideWithBehaviour(m.aim));
    // The second request is refused because aim is already overriding; the result tells a new
    // entry from a repeated one.
    EXPECT_FALSE(m.manager->OverrideWithBehaviour(m.aim));
    EXPECT_EQ(m.walk->overridden, 1);  // told once, when the first override arrived
    m.rt.RunFrames(3);
    EXPECT_EQ(m.walk->fixedSteps, walked);
    // Both overriding behaviours run side by side rather than the newest winning, and walk's count
    // stands still meanwhile.
    EXPECT_EQ(m.aim->fixedSteps, m.cover->fixedSteps);
    EXPECT_EQ(m.aim->lateSteps, 3);

    // A temporary lock runs the current behaviour despite the overrides, whatever the
    // sign of the holder's code (a name hash; the aim probe's is negative).
    ASSERT_LT(m.aim->GetBehaviourCode(), 0);
    m.manager->LockTempBehaviour(m.aim->GetBehaviourCode());
    m.rt.RunFrames(3);
    EXPECT_GT(m.walk->fixedSteps, walked);

    m.manager->UnlockTempBehaviour(m.aim->GetBehaviourCode());
    EXPECT_TRUE(m.manager->RevokeOverridingBehaviour(m.aim));
    EXPECT_FALSE(m.manager->RevokeOverridingBehaviour(m.aim));
    // Without an argument the question is whether anything overrides at all, and cover is still
    // there after aim has been revoked.
    EXPECT_TRUE(m.manager->IsOverriding());
    EXPECT_TRUE(m.manager->IsOverriding(m.cover));
    EXPECT_FALSE(m.manager->IsOverriding(m.aim));
}

// Another behaviour can take over only while the default is current. So cover gets in from walk,
// aim is refused while cover holds the place, and only cover's own unregistering returns control
// to walk.
TEST(MoveManagerTest, RegisteringMovesOnlyFromTheDefault) {
    Managed m;
    const int walk = m.walk->GetBehaviourCode(), cover = m.cover->GetBehaviourCode();
    const int aim = m.aim->GetBehaviourCode();
    m.manager->RegisterBehaviour(cover);
    EXPECT_TRUE(m.manager->IsCurrentBehaviour(cover));
    m.manager->RegisterBehaviour(aim);  // not from the default: ignored
    EXPECT_TRUE(m.manager->IsCurrentBehaviour(cover));
    m.manager->UnregisterBehaviour(aim);
    EXPECT_TRUE(m.manager->IsCurrentBehaviour(cover));
    m.manager->UnregisterBehaviour(cover);
    EXPECT_TRUE(m.manager->IsCurrentBehaviour(walk));
}

// The status asks whether somebody else holds the lock. With aim holding it, walk gets true and
// aim gets false, and with no holder the answer is false for both.
TEST(MoveManagerTest, TheTemporaryLockBelongsToItsHolder) {
    Managed m;
    const int walk = m.walk->GetBehaviourCode(), aim = m.aim->GetBehaviourCode();
    EXPECT_FALSE(m.manager->GetTempLockStatus(aim));
    m.manager->LockTempBehaviour(aim);
    m.manager->LockTempBehaviour(walk);  // taken: ignored
    EXPECT_TRUE(m.manager->GetTempLockStatus(walk));
    EXPECT_FALSE(m.manager->GetTempLockStatus(aim));
    m.manager->UnlockTempBehaviour(walk);  // not the holder: ignored
    EXPECT_TRUE(m.manager->GetTempLockStatus(walk));
    m.manager->UnlockTempBehaviour(aim);
    EXPECT_FALSE(m.manager->GetTempLockStatus(walk));
}

// Sprinting needs the button, movement and the consent of the overriding behaviours. No frame runs
// between the override and the check, so the answer must be worked out when asked rather than
// stored once a frame.
TEST(MoveManagerTest, ABehaviourThatForbidsSprintStopsIt) {
    Managed m;
    m.input->scripted().SetAxis("Vertical", 1.f);
    m.input->scripted().Press("Sprint");
    m.rt.RunFrames(2);
    EXPECT_TRUE(m.manager->IsSprinting());
    ProbeBehaviour* slow = m.player->AddComponent<ProbeBehaviour>("Slow");
    slow->canSprint = false;
    m.manager->OverrideWithBehaviour(slow);
    EXPECT_FALSE(m.manager->IsSprinting());
    m.manager->RevokeOverridingBehaviour(slow);
    EXPECT_TRUE(m.manager->IsSprinting());
    m.input->scripted().SetAxis("Vertical", 0.f);
    m.rt.RunFrames(2);
    // Sprint is still pressed here; only the stick has returned to zero.
    EXPECT_FALSE(m.manager->IsSprinting());  // not moving
}

TEST(MoveManagerTest, WithNoCurrentBehaviourTheBodyTurnsToItsLastDirection) {
    MoveFixture f;
    f.move->SetEnabled(false);
    // The direction has an upward part that must not tilt the body: only its heading counts, and
    // +X is a yaw of 90 degrees from the +Z the player starts with.
    f.manager->SetLastDirection({1, 0.5f, 0});
    f.RunFor(2.f);
    EXPECT_NEAR(f.player->transform()->eulerAngles().y, 90.f, 1.f);
    EXPECT_TRUE(f.body->useGravity);
}

TEST(MoveManagerTest, TheGroundTestSeesTheGroundButNotTheBodyOrTriggers) {
    MoveFixture standing;
    standing.RunFor(0.3f);
    EXPECT_TRUE(standing.manager->IsGrounded());
    EXPECT_TRUE(standing.anim->GetBool("Grounded"));

    // The body is kinematic, so it hangs at 1.5 m instead of falling. The trigger box reaches from
    // y 0 to 2 and encloses the feet, so a ground test that counted triggers would report ground
    // here.
    MoveFixture raised({0, 1.5f, 0}, true);
    raised.Box("Volume", {0, 1, 0}, {4, 2, 4})->GetComponent<BoxCollider>()->SetTrigger(true);
    raised.RunFor(0.3f);
    EXPECT_FALSE(raised.manager->IsGrounded());
    EXPECT_FALSE(raised.anim->GetBool("Grounded"));
    // The ground's top is at y 0, so the height is measured from the feet through the trigger down
    // to it.
    EXPECT_NEAR(raised.anim->GetFloat("GHeight"), 1.5f, 0.02f);
}
}  // namespace
