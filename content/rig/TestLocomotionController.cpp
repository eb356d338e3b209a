/*
 * Assembles an animator controller in code: parameters first, then two layers of states and the
 * transitions that refer to both by name. The base layer handles the whole body, from standing to
 * dying, while the upper layer runs aiming, reloading and healing beside it.
 */
#include "content/rig/TestLocomotionController.h"

AnimatorControllerPtr BuildTestLocomotionController() {
    auto c = std::make_shared<AnimatorController>("TestLocomotion");
    c->AddFloat("Speed");
    c->AddFloat("V");
    c->AddFloat("H");
    c->AddBool("Aim");
    c->AddBool("Crouch");
    // Starts true, so if a caller never sets it, Jump runs into Fall and Fall goes straight on to
    // Idle.
    c->AddBool("Grounded", true);
    c->AddInt("die");
    c->AddTrigger("Jump");
    c->AddTrigger("Reload");
    c->AddTrigger("Heal");

    int base = c->AddLayer("Base Layer");
    c->AddState(base, "Idle").Length(3).Pose(PoseFamily::Idle);
    c->AddState(base, "Locomotion").Pose(PoseFamily::Locomotion).Velocity("Speed", 1.f);
    // Half of Locomotion's speed for the same parameter: Speed 2 moves 1 m/s here and 2 m/s there.
    c->AddState(base, "Crouch").Pose(PoseFamily::Crouch).Velocity("Speed", 0.5f);
    c->AddState(base, "Jump").Length(0.4f).Loop(false).Pose(PoseFamily::Jump).Tag("Air");
    c->AddState(base, "Fall").Pose(PoseFamily::Fall).Tag("Air");
    c->AddState(base, "Death").Length(1.2f).Loop(false).Pose(PoseFamily::Death).Tag("Dead");
    c->AddTransition(base, "Idle", "Locomotion").Greater("Speed", 0.1f).Duration(0.15f);
    c->AddTransition(base, "Locomotion", "Idle").Less("Speed", 0.1f).Duration(0.15f);
    c->AddTransition(base, "Idle", "Crouch").If("Crouch").Duration(0.2f);
    c->AddTransition(base, "Locomotion", "Crouch").If("Crouch").Duration(0.2f);
    // Standing up goes to Idle even at speed; a Speed above 0.1 then leads on to Locomotion.
    c->AddTransition(base, "Crouch", "Idle").IfNot("Crouch").Duration(0.2f);
    // The only way into Fall, taken once the 0.4 s Jump has played to its end.
    c->AddTransition(base, "Jump", "Fall").ExitTime(1.f).Duration(0.1f);
    c->AddTransition(base, "Fall", "Idle").If("Grounded").Duration(0.1f);
    c->AddAnyStateTransition(base, "Jump").If("Jump").Duration(0.05f);
    c->AddAnyStateTransition(base, "Death").Greater("die", 0).Duration(0.1f);

    int upper = c->AddLayer("UpperBody", 1.f, true);
    c->AddState(upper, "Empty");
    c->AddState(upper, "Aim").Pose(PoseFamily::Aim);
    // The event fires at 0.95 of 2 s, so 1.9 s in, shortly before the exit at the end.
    c->AddState(upper, "Reload")
        .Length(2)
        .Loop(false)
        .Pose(PoseFamily::Reload)
        .Event(0.95f, "EndReloadWeapon");
    MessageArg heal;
    heal.intValue = 25;
    c->AddState(upper, "Heal")
        .Length(3)
        .Loop(false)
        .Pose(PoseFamily::Heal)
        .Event(0.8f, "addHealth", heal);
    c->AddTransition(upper, "Empty", "Aim").If("Aim").Duration(0.1f);
    c->AddTransition(upper, "Aim", "Empty").IfNot("Aim").Duration(0.1f);
    c->AddAnyStateTransition(upper, "Reload").If("Reload").Duration(0.1f);
    c->AddAnyStateTransition(upper, "Heal").If("Heal").Duration(0.1f);
    // Reload and Heal both return to Empty; if Aim is still set, the transition above then leads
    // back to Aim.
    c->AddTransition(upper, "Reload", "Empty").ExitTime(1.f).Duration(0.1f);
    c->AddTransition(upper, "Heal", "Empty").ExitTime(1.f).Duration(0.1f);
    c->Validate();
    return c;
}
