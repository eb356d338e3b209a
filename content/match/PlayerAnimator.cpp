/*
 * Builds the player's animation controller as a state machine in code, once, and hands the same
 * instance to every caller. Parameters are declared first, then the base layer gets its ground,
 * air, vault, healing and death states, then the upper layers follow in a fixed order. The helpers
 * refer to states by name, so each state is added before a transition that mentions it: the jumps
 * and vaults start from ground states that the locomotion step has already made. Validation runs
 * last, over the finished graph.
 */
#include "content/match/PlayerAnimator.h"

namespace {
// Root-motion metres per second per unit of "Speed" / "H".
constexpr float kWalkSpeed = 1.8f;
// At "Speed" 2 this gives 6 m/s. Crossing into "Sprint" at 1.5 lifts the pace from 2.7 m/s (1.5 x
// 1.8) to 4.5 m/s.
constexpr float kSprintScale = 3.f;
constexpr float kStrafeSpeed = 1.6f;
constexpr float kCrouchSpeed = 0.8f;
// As long as the shooting behaviour waits before it ends a reload by itself.
constexpr float kReloadSeconds = 2.f;
// Ground states the player can jump, fall, crouch and vault from.
constexpr const char* kGroundStates[] = {"Idle", "Locomotion", "Sprint", "Crouch"};

// A vault's state name, the "climber" value that starts it and its length. Events and the "pos"
// curve are placed as fractions of that length, so "Vault_High" at 1.5 s fires finish at about
// 1.43 s.
struct Vault {
    const char* state;
    int climber;
    float seconds;
};
constexpr Vault kVaults[] = {
    {"Vault_Low", 1, 0.8f},
    {"Vault_Mid", 2, 1.1f},
    {"Vault_High", 3, 1.5f},
};

void Parameters(AnimatorController& c) {
    for (const char* f : {"Speed", "V", "H", "GHeight", "pos"}) c.AddFloat(f);
    c.AddInt("Weapon");
    c.AddInt("climber");
    for (const char* b :
         {"Aim", "Crouch", "Reload", "Jump", "Cover", "Corner", "BlockedAim", "Die"})
        c.AddBool(b);
    // Starts true, so the way into "Fall" stays shut until game code reports the player off the
    // ground.
    c.AddBool("Grounded", true);
    for (const char* t : {"ChangeWeapon", "Shooting", "heal"}) c.AddTrigger(t);
}

void Locomotion(AnimatorController& c, int base) {
    c.AddState(base, "Idle").Length(2).Pose(PoseFamily::Idle);
    c.AddState(base, "Locomotion")
        .Length(1)
        .Pose(PoseFamily::Locomotion)
        .Velocity("Speed", kWalkSpeed, "H", kStrafeSpeed);
    c.AddState(base, "Sprint")
        .Length(0.7f)
        .Pose(PoseFamily::Locomotion)
        .Velocity("Speed", kSprintScale, "H", kStrafeSpeed);
    c.AddState(base, "Crouch")
        .Length(1)
        .Pose(PoseFamily::Crouch)
        .Velocity("Speed", kCrouchSpeed, "H", kCrouchSpeed);
    // Strafing leaves "Speed" at 0, so the stick's sideways part starts the gait too.
    c.AddTransition(base, "Idle", "Locomotion").Greater("Speed", 0.1f).Duration(0.15f);
    // Conditions on one transition must all hold, so "any of these" needs separate transitions:
    // forward, back, right and left each get their own.
    c.AddTransition(base, "Idle", "Locomotion").Less("Speed", -0.1f).Duration(0.15f);
    c.AddTransition(base, "Idle", "Locomotion").Greater("H", 0.1f).Duration(0.15f);
    c.AddTransition(base, "Idle", "Locomotion").Less("H", -0.1f).Duration(0.15f);
    // The reverse needs all four limits at once: both axes must be inside the 0.1 dead zone before
    // the gait stops.
    c.AddTransition(base, "Locomotion", "Idle")
        .Less("Speed", 0.1f)
        .Greater("Speed", -0.1f)
        .Less("H", 0.1f)
        .Greater("H", -0.1f)
        .Duration(0.2f);
    c.AddTransition(base, "Locomotion", "Sprint").Greater("Speed", 1.5f).Duration(0.2f);
    // Leaving at 1.4 but entering at 1.5 keeps a value hovering near the threshold from flickering
    // between gaits: 1.45 stays in whichever state is current.
    c.AddTransition(base, "Sprint", "Locomotion").Less("Speed", 1.4f).Duration(0.2f);
    for (const char* from : {"Idle", "Locomotion", "Sprint"})
        c.AddTransition(base, from, "Crouch").If("Crouch").Duration(0.2f);
    // Standing up goes through "Idle" even while moving; the stick then starts "Locomotion" from
    // there.
    c.AddTransition(base, "Crouch", "Idle").IfNot("Crouch").Duration(0.2f);
}

void Air(AnimatorController& c, int base) {
    c.AddState(base, "Jump").Length(0.6f).Loop(false).Pose(PoseFamily::Jump);
    c.AddState(base, "Fall").Length(1).Pose(PoseFamily::Fall);
    for (const char* from : kGroundStates) {
        c.AddTransition(base, from, "Jump").If("Jump").Duration(0.1f);
        // Being off the ground is not enough: a 0.5 m step down keeps the ground state, a 2 m drop
        // falls.
        c.AddTransition(base, from, "Fall")
            .IfNot("Grounded")
            .Greater("GHeight", 1.f)
            .Duration(0.2f);
    }
    c.AddTransition(base, "Jump", "Idle").IfNot("Jump").Duration(0.15f);
    // A jump still airborne when its 0.6 s are over becomes a fall, at whatever height.
    c.AddTransition(base, "Jump", "Fall").ExitTime(1.f).IfNot("Grounded").Duration(0.2f);
    // Waits for "Jump" to clear as well, since "Idle" would otherwise start another jump at once.
    c.AddTransition(base, "Fall", "Idle").If("Grounded").IfNot("Jump").Duration(0.15f);
}

void Vaults(AnimatorController& c, int base) {
    for (const Vault& v : kVaults) {
        c.AddState(base, v.state)
            .Length(v.seconds)
            .Loop(false)
            .Pose(PoseFamily::Climb)
            .Tag("Climb")
            .Curve("pos", AnimationCurve::Linear(0.05f, 0.f, 0.9f, 1.f))
            .Event(0.02f, "climb")
            .Event(0.95f, "finish");
        // "climber" is a plain int that no transition resets. It must be back at 0 before the
        // vault returns to "Idle", or the same vault starts again.
        for (const char* from : kGroundStates)
            c.AddTransition(base, from, v.state).Equals("climber", v.climber).Duration(0.1f);
        c.AddTransition(base, v.state, "Idle").ExitTime(1.f).Duration(0.15f);
    }
}

void Weapon(AnimatorController& c) {
    const int arms = c.AddLayer("Weapon", 1.f, true);
    c.AddState(arms, "unarmed").Pose(PoseFamily::None);
    c.AddState(arms, "rifle_idle").Pose(PoseFamily::Hold);
    c.AddState(arms, "rifle_aim").Pose(PoseFamily::Aim);
    c.AddState(arms, "rifle_shot").Length(0.15f).Loop(false).Pose(PoseFamily::Shoot);
    c.AddTransition(arms, "unarmed", "rifle_idle").Greater("Weapon", 0).Duration(0.2f);
    c.AddTransition(arms, "rifle_idle", "unarmed").Equals("Weapon", 0).Duration(0.2f);
    c.AddTransition(arms, "rifle_idle", "rifle_aim").If("Aim").Duration(0.15f);
    c.AddTransition(arms, "rifle_aim", "rifle_idle").IfNot("Aim").Duration(0.15f);
    // A shot can start only from the aiming state, and returns there after its 0.15 s.
    c.AddTransition(arms, "rifle_aim", "rifle_shot").If("Shooting").Duration(0.02f);
    c.AddTransition(arms, "rifle_shot", "rifle_aim").ExitTime(1.f).Duration(0.05f);
}

// Adds a layer at full weight whose "Empty" state has no pose, and returns its index so that
// states can be added to it.
int EmptyLayer(AnimatorController& c, const char* name) {
    const int l = c.AddLayer(name, 1.f);
    c.AddState(l, "Empty").Pose(PoseFamily::None);
    return l;
}

// The reload plays while "Reload" is set; its end hands the weapon back to the shooting
// behaviour (`EndReloadWeapon`), which clears "Reload".
void Reload(AnimatorController& c) {
    const int l = EmptyLayer(c, "Reload");
    c.AddState(l, "Reloading")
        .Length(kReloadSeconds)
        .Loop(false)
        .Pose(PoseFamily::Reload)
        .Event(0.98f, "EndReloadWeapon");
    c.AddTransition(l, "Empty", "Reloading").If("Reload").Duration(0.1f);
    // There is no exit time here: the pose holds at its end until "Reload" is cleared.
    c.AddTransition(l, "Reloading", "Empty").IfNot("Reload").Duration(0.1f);
}
}  // namespace

AnimatorControllerPtr PlayerAnimatorController() {
    static const AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>("Player");
        Parameters(*c);

        const int base = c->AddLayer("Base Layer");
        Locomotion(*c, base);
        Air(*c, base);
        Vaults(*c, base);
        c->AddState(base, "Healing")
            .Length(3)
            .Loop(false)
            .Pose(PoseFamily::Heal)
            .Event(0.8f, "addHealth");
        c->AddAnyStateTransition(base, "Healing").If("heal").Duration(0.15f);
        c->AddTransition(base, "Healing", "Idle").ExitTime(1.f).Duration(0.2f);
        c->AddState(base, "Die").Length(1.2f).Loop(false).Pose(PoseFamily::Death);
        c->AddAnyStateTransition(base, "Die").If("Die").Duration(0.1f);

        // The order of these calls fixes the layer numbers: "Upper Body" 1, "Cover" 2, "Reload" 3,
        // "Weapon" 4, "Hands" 5. Inserting a layer shifts those after it.
        for (const char* name : {"Upper Body", "Cover"}) EmptyLayer(*c, name);
        Reload(*c);  // layer 3
        Weapon(*c);  // layer 4
        EmptyLayer(*c, "Hands");
        c->Validate();
        return AnimatorControllerPtr(c);
    }();
    return shared;
}
