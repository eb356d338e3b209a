/*
 * Builds the bots' animator controller on the first call and returns that same shared object on
 * each later one. Parameters are declared first, then four layers in a fixed order: whole-body
 * movement and death, reloading, weapon handling, and a weightless layer that other code reads as
 * a flag. Bot code refers to layers by index and to states and parameters by name, so renaming a
 * state or inserting a layer here breaks those readers without a compile error.
 */
#include "content/match/CharacterControllers.h"

namespace {
// The parameters both characters share.
void CommonParameters(AnimatorController& c) {
    c.AddFloat("Speed");
    c.AddFloat("V");
    c.AddFloat("H");
    c.AddInt("Weapon");
    c.AddBool("Aim");
    c.AddBool("Crouch");
    c.AddBool("Reload");
    c.AddTrigger("ChangeWeapon");
    c.AddBool("Jump");
    // Starts true, so a character counts as grounded until its code first writes the parameter.
    c.AddBool("Grounded", true);
}

// Crouch and Jump can start from any state but end in Idle, so a character still moving passes
// through Idle before it returns to Move.
void Locomotion(AnimatorController& c, int base) {
    c.AddState(base, "Idle").Length(2).Pose(PoseFamily::Idle);
    c.AddState(base, "Move")
        .Length(1)
        .Pose(PoseFamily::Locomotion)
        .Velocity("Speed", 1.6f, "H", 1.f);
    c.AddState(base, "Crouch")
        .Length(1)
        .Pose(PoseFamily::Crouch)
        .Velocity("Speed", 0.8f, "H", 0.5f);
    // The clip lasts 0.8 s but does not time the exit: the state is left when the Jump bool is
    // cleared.
    c.AddState(base, "Jump").Length(0.8f).Loop(false).Pose(PoseFamily::Jump);
    // Both tests are strict, so a Speed of exactly 0.1 keeps the present state.
    c.AddTransition(base, "Idle", "Move").Greater("Speed", 0.1f).Duration(0.15f);
    c.AddTransition(base, "Move", "Idle").Less("Speed", 0.1f).Duration(0.2f);
    c.AddAnyStateTransition(base, "Crouch").If("Crouch").Duration(0.2f);
    c.AddTransition(base, "Crouch", "Idle").IfNot("Crouch").Duration(0.2f);
    c.AddAnyStateTransition(base, "Jump").If("Jump").Duration(0.1f);
    c.AddTransition(base, "Jump", "Idle").IfNot("Jump").Duration(0.2f);
}
}  // namespace

AnimatorControllerPtr BotAnimatorController() {
    static const AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>("Bot");
        CommonParameters(*c);
        c->AddInt("look");
        c->AddInt("die");

        const int base = c->AddLayer("Base Layer");
        Locomotion(*c, base);
        c->AddState(base, "Looking Around").Length(3).Loop(false).Pose(PoseFamily::LookAround);
        c->AddTransition(base, "Idle", "Looking Around").Equals("look", 1).Duration(0.2f);
        c->AddTransition(base, "Looking Around", "Idle").ExitTime(1.f).Duration(0.2f);
        c->AddState(base, "Dance").Length(2).Pose(PoseFamily::Dance);
        c->AddState(base, "Die_Shot").Length(1.2f).Loop(false).Pose(PoseFamily::Death);
        c->AddState(base, "Die_Zone").Length(1.5f).Loop(false).Pose(PoseFamily::Death);
        // The value of "die" picks the death: 1 plays Die_Shot for 1.2 s, 2 plays Die_Zone for 1.5
        // s.
        c->AddAnyStateTransition(base, "Die_Shot").Equals("die", 1).Duration(0.1f);
        c->AddAnyStateTransition(base, "Die_Zone").Equals("die", 2).Duration(0.1f);

        const int body = c->AddLayer("Upper Body", 1.f);
        c->AddState(body, "Empty").Pose(PoseFamily::None);
        c->AddState(body, "Reload")
            .Length(2.2f)
            .Loop(false)
            .Pose(PoseFamily::Reload)
            .Event(1.f, "EndReloadWeapon");
        // Reload is a bool, not a trigger, so the state lasts until code clears it, however long
        // the clip is.
        c->AddAnyStateTransition(body, "Reload").If("Reload").Duration(0.1f);
        c->AddTransition(body, "Reload", "Empty").IfNot("Reload").Duration(0.1f);

        const int arms = c->AddLayer("Weapon", 1.f);
        c->AddState(arms, "rifle_down").Pose(PoseFamily::None);
        c->AddState(arms, "rifle_idle").Length(1).Pose(PoseFamily::Hold);
        c->AddState(arms, "rifle_aim").Length(1).Pose(PoseFamily::Aim);
        c->AddState(arms, "rifle_shot").Length(0.15f).Loop(false).Pose(PoseFamily::Shoot);
        c->AddAnyStateTransition(arms, "rifle_idle").If("ChangeWeapon").Duration(0.2f);
        // Only two values of Weapon act here: 2 raises the rifle and 0 lowers it from rifle_idle.
        c->AddTransition(arms, "rifle_down", "rifle_idle").Equals("Weapon", 2).Duration(0.2f);
        c->AddTransition(arms, "rifle_idle", "rifle_aim").If("Aim").Duration(0.15f);
        c->AddTransition(arms, "rifle_aim", "rifle_idle").IfNot("Aim").Duration(0.15f);
        // No transition leads into rifle_shot. Once there, it plays its 0.15 s and returns to
        // rifle_aim, which drops to rifle_idle if Aim is off.
        c->AddTransition(arms, "rifle_shot", "rifle_aim").ExitTime(1.f).Duration(0.05f);
        c->AddTransition(arms, "rifle_idle", "rifle_down").Equals("Weapon", 0).Duration(0.2f);

        // Where other bots look for this bot's shots: "rifle_shot" while it aims.
        const int shots = c->AddLayer("Shots", 0.f);
        c->AddState(shots, "rifle_idle").Pose(PoseFamily::None);
        c->AddState(shots, "rifle_shot").Pose(PoseFamily::None);
        // Zero duration leaves no blend, so a reader of this layer sees the change of Aim at once.
        c->AddTransition(shots, "rifle_idle", "rifle_shot").If("Aim").Duration(0.f);
        c->AddTransition(shots, "rifle_shot", "rifle_idle").IfNot("Aim").Duration(0.f);
        // Stays after the last Add call, so that it sees the whole controller.
        c->Validate();
        return AnimatorControllerPtr(c);
    }();
    return shared;
}
