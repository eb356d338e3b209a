// State machines: transitions by trigger, bool, number and exit time; any-state
// transitions; per-layer state queries; CrossFade and Play; a disabled animator.
#include "AnimatorFixture.h"
#include "support/LogCapture.h"

namespace {
// Checks a two-layer state machine by setting parameters, running passes of a chosen length and
// asking each layer where it stands. Parameters only take effect in the next pass, whereas
// CrossFade and Play act on the layer at once. The base layer's transitions have zero duration, so
// one pass completes them; the fade from Fire to Hold on the upper layer takes time and can be
// observed. SetUp validates the finished controller before Attach gives it to the animator. Idle
// and Hold are added first in their layers and are where those start.
struct TransitionTest : AnimatorFixture {
    int base = 0, upper = 0;
    void SetUp() override {
        ctrl->AddFloat("Speed");
        ctrl->AddInt("die");
        ctrl->AddBool("Crouch");
        ctrl->AddTrigger("Jump");
        ctrl->AddTrigger("Shoot");
        base = ctrl->AddLayer("Base Layer");
        ctrl->AddState(base, "Idle").Length(1).Tag("Ground");
        ctrl->AddState(base, "Walk").Length(1).Tag("Ground");
        ctrl->AddState(base, "Crouch").Length(1);
        ctrl->AddState(base, "Jump").Length(0.5f).Loop(false).Tag("Air");
        ctrl->AddState(base, "Die").Length(1).Loop(false);
        ctrl->AddTransition(base, "Idle", "Walk").Greater("Speed", 0.1f).Duration(0.f);
        ctrl->AddTransition(base, "Walk", "Idle").Less("Speed", 0.1f).Duration(0.f);
        ctrl->AddTransition(base, "Idle", "Crouch").If("Crouch").Duration(0.f);
        ctrl->AddTransition(base, "Crouch", "Idle").IfNot("Crouch").Duration(0.f);
        ctrl->AddTransition(base, "Idle", "Jump").If("Jump").Duration(0.f);
        // No condition, only time: Jump leaves once its 0.5 s have played.
        ctrl->AddTransition(base, "Jump", "Idle").ExitTime(1.f).Duration(0.f);
        // The integer stays set after the transition, unlike a trigger, so this condition holds in
        // every later pass too.
        ctrl->AddAnyStateTransition(base, "Die").Greater("die", 0).Duration(0.f);
        upper = ctrl->AddLayer("Upper", 1.f, true);
        ctrl->AddState(upper, "Hold").Tag("Ready");
        ctrl->AddState(upper, "Fire").Length(0.2f).Loop(false).Tag("Firing");
        ctrl->AddTransition(upper, "Hold", "Fire").If("Shoot").Duration(0.f);
        ctrl->AddTransition(upper, "Fire", "Hold").ExitTime(1.f).Duration(0.05f);
        ASSERT_TRUE(ctrl->Validate());
        Attach();
    }
};
}  // namespace

TEST_F(TransitionTest, ConditionsOfEachKindMoveTheBaseLayer) {
    EXPECT_TRUE(Current(base, "Idle"));  // before any pass: the default state
    anim->SetFloat("Speed", 2.f);
    // One pass both tests the new value and finishes the change of state.
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Walk"));
    anim->SetFloat("Speed", 0.f);
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Idle"));
    anim->SetBool("Crouch", true);
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Crouch"));
    Passes(5, 0.02f);
    EXPECT_TRUE(Current(base, "Crouch"));  // a bool holds the state while set
    anim->SetBool("Crouch", false);
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Idle"));
    // A name matches alone or with its own layer in front; with another layer's name it does not.
    EXPECT_TRUE(Current(base, "Base Layer.Idle"));
    EXPECT_FALSE(Current(base, "Upper.Idle"));
}

TEST_F(TransitionTest, ATriggerIsConsumedByOneTransition) {
    anim->SetTrigger("Jump");
    // A pending trigger reads as true until a transition takes it or it is reset.
    EXPECT_TRUE(anim->GetBool("Jump"));
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Jump"));
    EXPECT_FALSE(anim->GetBool("Jump"));
    // Exit time brings it back to Idle after its 0.5 s; the used trigger does not jump again.
    Passes(30, 0.02f);
    EXPECT_TRUE(Current(base, "Idle"));
    Passes(30, 0.02f);
    EXPECT_TRUE(Current(base, "Idle"));

    // A trigger reset before the pass is never taken.
    anim->SetTrigger("Jump");
    anim->ResetTrigger("Jump");
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Idle"));
}

TEST_F(TransitionTest, ExitTimeWaitsForTheSourceToEnd) {
    anim->SetTrigger("Jump");
    // This pass only enters Jump, at time 0, so the 23 passes after it give 0.46 s, or 0.92 of its
    // length.
    Pass(0.02f);
    Passes(23, 0.02f);  // 0.46 s into a 0.5 s state
    EXPECT_TRUE(Current(base, "Jump"));
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(base).normalizedTime, 0.92f, 1e-3f);
    // The second of these brings Jump to 0.5 s, where the exit time is reached.
    Passes(2, 0.02f);
    EXPECT_TRUE(Current(base, "Idle"));
}

TEST_F(TransitionTest, AnyStateTransitionFiresFromEveryStateButNotIntoItself) {
    anim->SetFloat("Speed", 3.f);
    Pass(0.02f);
    ASSERT_TRUE(Current(base, "Walk"));
    anim->SetInteger("die", 1);
    // Speed is still 3, so the character would stay in Walk; the any-state transition takes it out
    // although Walk has none to Die.
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Die"));
    Passes(10, 0.02f);
    // Still the first pass of Die: it did not restart itself every frame.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(base).normalizedTime, 0.2f, 1e-3f);
}

TEST_F(TransitionTest, LayersRunTheirOwnStatesAndTags) {
    anim->SetTrigger("Shoot");
    anim->SetFloat("Speed", 1.f);
    // The same pass moves both layers, each by its own parameter.
    Pass(0.02f);
    EXPECT_TRUE(Current(upper, "Fire"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(upper).IsTag("Firing"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(base).IsTag("Ground"));
    EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(base).IsTag("Firing"));
    EXPECT_FALSE(Current(base, "Fire"));
    // Fire -> Hold fades over 0.05 s after its 0.2 s.
    Passes(10, 0.02f);
    // After 10 passes Fire has played its 0.2 s and the fade has begun. Until it ends, Fire stays
    // the current state and Hold is the next one.
    EXPECT_TRUE(anim->IsInTransition(upper));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(upper).IsName("Hold"));
    EXPECT_FALSE(anim->IsInTransition(base));
    // Without a transition there is no next state, and the info returned says so through valid.
    EXPECT_FALSE(anim->GetNextAnimatorStateInfo(base).valid);
    // 0.06 s, enough to finish the fade of 0.05 s.
    Passes(3, 0.02f);
    EXPECT_FALSE(anim->IsInTransition(upper));
    EXPECT_TRUE(Current(upper, "Hold"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(upper).IsTag("Ready"));

    EXPECT_FLOAT_EQ(anim->GetLayerWeight(upper), 1.f);
    anim->SetLayerWeight(upper, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(upper), 0.25f);
}

TEST_F(TransitionTest, StateInfoReportsHashesTimeAndLength) {
    anim->SetTrigger("Jump");
    Pass(0.02f);
    // The pass before only entered Jump, so 0.1 s of its 0.5 s gives a normalised time of 0.2.
    Pass(0.1f);
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(base);
    // The short hash covers the state name alone, the full one the layer name, a dot and the state
    // name.
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Jump"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Jump"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-4f);
    EXPECT_TRUE(info.IsTag("Air"));
}

TEST_F(TransitionTest, CrossFadeBlendsIntoTheNamedState) {
    Pass(0.02f);
    anim->CrossFade("Die", 0.5f, base);  // half of Idle's 1 s
    // True before any pass has run, as CrossFade starts the transition itself.
    EXPECT_TRUE(anim->IsInTransition(base));
    // Half of the 0.5 s fade, hence a progress of 0.5 with Idle still current.
    Pass(0.25f);
    EXPECT_NEAR(anim->GetTransitionProgress(base), 0.5f, 1e-4f);
    EXPECT_TRUE(Current(base, "Idle"));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(base).IsName("Die"));
    Pass(0.3f);
    EXPECT_FALSE(anim->IsInTransition(base));
    EXPECT_TRUE(Current(base, "Die"));
    // Die has been advancing since the fade began: 0.25 and 0.3 s of its 1 s give 0.55, not just
    // the time since it became current.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(base).normalizedTime, 0.55f, 1e-4f);

    anim->Play("Crouch", -1, 0.5f);  // -1: the first layer that has it
    // Play switches without a fade and without waiting for a pass.
    EXPECT_TRUE(Current(base, "Crouch"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(base).normalizedTime, 0.5f);
}

// Bad input is reported and otherwise ignored: reads give zero or an invalid info, writes leave
// the parameters as they were, and the layer stays in Idle.
TEST_F(TransitionTest, BadNamesAndLayersLogOnceAndChangeNothing) {
    LogCapture log;
    anim->SetFloat("NoSuch", 1.f);
    anim->SetFloat("NoSuch", 2.f);
    EXPECT_EQ(anim->GetFloat("NoSuch"), 0.f);
    anim->SetBool("Speed", true);  // a float read as a bool
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.f);
    anim->CrossFade("Nowhere", 0.1f);
    EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(7).valid);
    EXPECT_FALSE(anim->IsInTransition(-1));
    Pass(0.02f);
    EXPECT_TRUE(Current(base, "Idle"));
    int noSuch = 0;
    for (auto& [level, line] : log.lines)
        noSuch += line.find("does not exist") != std::string::npos;
    // Two writes and one read of NoSuch share a line, and layers 7 and -1 have one each. The wrong
    // type and the unknown state are worded differently and are not counted.
    EXPECT_EQ(noSuch, 3);  // the parameter once, each bad layer once
    EXPECT_TRUE(log.Contains("parameter 'NoSuch' does not exist"));
    EXPECT_TRUE(log.Contains("of another type"));
    EXPECT_TRUE(log.Contains("'Nowhere' could not be found"));
}

TEST_F(TransitionTest, DisabledAnimatorDoesNotAdvance) {
    rt.RunFrames(6);  // the runtime's own pass, 1/60 s per frame
    float t = anim->GetCurrentAnimatorStateInfo(base).normalizedTime;
    EXPECT_NEAR(t, 0.1f, 1e-3f);
    anim->SetEnabled(false);
    // Parameters can be set while the animator is disabled. The value is kept, and the first frame
    // after enabling it acts on it and enters Walk.
    anim->SetFloat("Speed", 2.f);
    rt.RunFrames(30);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(base).normalizedTime, t);
    EXPECT_TRUE(Current(base, "Idle"));
    anim->SetEnabled(true);
    rt.RunFrames(1);
    EXPECT_TRUE(Current(base, "Walk"));
    // An inactive object's animator stops too.
    go->SetActive(false);
    // Taken after SetActive, so any progress in the next 10 frames would show as a difference.
    float w = anim->GetCurrentAnimatorStateInfo(base).normalizedTime;
    rt.RunFrames(10);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(base).normalizedTime, w);
}

// The builder calls never stop at a mistake: they log it, and what they return can still be
// chained on, as with the Length and If calls here.
TEST(AnimatorControllerBuilder, MistakesLogAndKeepTheControllerUsable) {
    Runtime rt;
    LogCapture log;
    AnimatorController c("Broken");
    int l = c.AddLayer("Base");
    c.AddState(l, "A");
    c.AddState(l, "A").Length(5);  // repeated name
    c.AddState(3, "B");            // missing layer
    c.AddTransition(l, "A", "Missing").If("x");
    c.AddAnyStateTransition(l, "Missing");
    c.SetDefaultState(l, "Missing");
    EXPECT_EQ(c.layers[l].states.size(), 1u);
    // The rejected second A did not pass its length of 5 on to the first, which keeps the default
    // of 1.
    EXPECT_FLOAT_EQ(c.layers[l].states[0].length, 1.f);
    EXPECT_TRUE(c.layers[l].states[0].transitions.empty());
    EXPECT_TRUE(log.Contains("already has a state 'A'"));
    EXPECT_TRUE(log.Contains("missing layer 3"));
    EXPECT_TRUE(log.Contains("'A' -> 'Missing'"));
    EXPECT_TRUE(log.Contains("default state 'Missing'"));
    // Refused calls leave nothing behind. The transition to Missing was dropped with its condition
    // on x, so that undeclared name does not count against the controller.
    EXPECT_TRUE(c.Validate());

    c.AddState(l, "C");
    // Both states exist, so the transition is kept, and the undeclared parameter comes to light
    // only in Validate.
    c.AddTransition(l, "A", "C").If("undeclared");
    c.AddTransition(l, "C", "A");  // neither condition nor exit time
    EXPECT_FALSE(c.Validate());
    EXPECT_TRUE(log.Contains("unknown parameter"));
    EXPECT_TRUE(log.Contains("neither conditions nor exit time"));
}
