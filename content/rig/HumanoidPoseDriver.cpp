/*
 * Poses a humanoid skeleton by calculation from an animator's states and parameters. Each
 * ApplyPose reads the animator into an Inputs snapshot, eases the stance weights, puts bones back
 * to rest, then poses legs, body and arms, and last blends in the lying body of a death. The order
 * matters: PoseLegs advances the gait speed and phase that the later steps read, and PoseArms
 * places the hands from the chest PoseBody has just moved. The raw pointers in live_ and liveRoot_
 * are filled by Bind and cleared before ApplyPose returns.
 */
#include "content/rig/HumanoidPoseDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneIK.h"

using B = HumanBodyBones;
using PT = AnimatorControllerParameterType;

namespace {
const int kSpeed = StringToHash("Speed");
const int kV = StringToHash("V");
const int kH = StringToHash("H");
const int kAim = StringToHash("Aim");
const int kCrouch = StringToHash("Crouch");
const int kGrounded = StringToHash("Grounded");
// The two spellings are separate parameters, and Read accepts either as a sign of death.
const int kDieInt = StringToHash("die");
const int kDieBool = StringToHash("Die");

// Wraps into 0 up to 1, negatives included: 1.2 gives 0.2 and -0.25 gives 0.75.
float Frac(float x) {
    return x - std::floor(x);
}

// A parameter as a number whatever its type; `fallback` when the controller lacks it.
float Number(const Animator& a, int hash, float fallback = 0.f) {
    const AnimatorController* c = a.runtimeAnimatorController.get();
    int i = c ? c->FindParameter(hash) : -1;
    if (i < 0) return fallback;
    switch (c->parameters[i].type) {
        case PT::Float:
            return a.GetFloat(hash);
        case PT::Int:
            return (float)a.GetInteger(hash);
        // Whatever is neither Float nor Int is read as a flag.
        default:
            return a.GetBool(hash) ? 1.f : 0.f;
    }
}

// Moves a stance weight toward its target over `seconds`.
void Blend(float& w, bool on, float dt, float seconds) {
    // Linear, so with 0.2 seconds and a dt of 0.05 the weight moves 0.25 per call. A time of zero
    // or less jumps straight to the target.
    w = Mathf::MoveTowards(w, on ? 1.f : 0.f, seconds > 0.f ? dt / seconds : 1.f);
}
}  // namespace

// What the animator asks for in this one call. Nothing here is smoothed; the eased weights and
// gait live in the driver.
struct HumanoidPoseDriver::Inputs {
    // The family of layer 0, which decides whether the Speed parameter may drive the legs.
    PoseFamily base = PoseFamily::None;
    bool dead = false, air = false, crouch = false, aim = false, hold = false;
    bool reload = false, heal = false, look = false, dance = false, climb = false;
    // Normalized state times, left raw here: the pose code wraps or clamps them as it needs.
    float reloadTime = 0.f, climbTime = 0.f, lookTime = 0.f;
    float speed = 0.f;
    Vector3 dir{0, 0, 1};  // gait direction in the root's frame (XZ, unit)
};

// Copies the settings, the binding and the measured rest pose. The clock, gait phase, stance
// weights and per-call pointers are not listed, so they do not carry over. rest_ must travel with
// bound_, because a bound driver never measures again.
HumanoidPoseDriver::HumanoidPoseDriver(const HumanoidPoseDriver& o)
    : PoseDriver(o),
      deathDuration(o.deathDuration),
      blendTime(o.blendTime),
      bones_(o.bones_),
      rest_(o.rest_),
      root_(o.root_),
      bound_(o.bound_),
      scale_(o.scale_),
      legLength_(o.legLength_) {}

// The first call finds the bones and measures the skeleton; later calls just refresh the raw
// pointers. Measuring again would take an already posed skeleton for the rest pose.
bool HumanoidPoseDriver::Bind(Animator& animator) {
    if (bound_) {
        for (int b = 0; b < kHumanBoneCount; ++b) live_[b] = bones_[b].get();
        liveRoot_ = root_.get();
        return Bone(B::Hips) && liveRoot_;
    }
    // Set before the check for hips, so a skeleton without them is searched once and then keeps
    // returning false.
    bound_ = true;
    root_ = animator.transform();
    liveRoot_ = root_.get();
    for (int b = 0; b < kHumanBoneCount; ++b) {
        Transform* t = animator.GetBoneTransform((B)b);
        bones_[b] = t;
        live_[b] = t;
        // Only offsets are kept, since the rest rotation of a bone is taken to be identity.
        if (t) rest_[b] = t->localPosition();
    }
    if (!Bone(B::Hips)) return false;
    // Sizes in the pose code are for hips 0.95 high and are multiplied by this: hips at 1.9 give
    // 2. The floor of 0.1 keeps it positive.
    scale_ = std::max(0.1f, rest_[(int)B::Hips].y / 0.95f);
    // Thigh plus shin, as the knee's offset from the hip joint and the foot's from the knee. The
    // left leg stands for both.
    if (Bone(B::LeftLowerLeg) && Bone(B::LeftFoot))
        legLength_ =
            glm::length(rest_[(int)B::LeftLowerLeg]) + glm::length(rest_[(int)B::LeftFoot]);
    return true;
}

// Each layer may raise flags, so a run on the base layer and an aim on an upper one combine.
// Parameters are added afterwards and can raise a flag but not clear one.
HumanoidPoseDriver::Inputs HumanoidPoseDriver::Read(Animator& a) const {
    Inputs in;
    auto family = [&](int layer) {
        // From the middle of a transition the incoming state counts. timeOf uses the same test, so
        // that a time belongs to the state whose family was chosen.
        if (a.IsInTransition(layer) && a.GetTransitionProgress(layer) >= 0.5f)
            return a.GetStatePose(layer, true);
        return a.GetStatePose(layer);
    };
    auto timeOf = [&](int layer) {
        bool next = a.IsInTransition(layer) && a.GetTransitionProgress(layer) >= 0.5f;
        return next ? a.GetNextAnimatorStateInfo(layer).normalizedTime
                    : a.GetCurrentAnimatorStateInfo(layer).normalizedTime;
    };
    int layers = a.layerCount();
    for (int l = 0; l < layers; ++l) {
        // Upper layers with almost no weight are ignored; the base layer is read whatever its
        // weight.
        if (l > 0 && a.GetLayerWeight(l) < 0.01f) continue;
        PoseFamily f = family(l);
        if (l == 0) in.base = f;
        switch (f) {
            case PoseFamily::Crouch:
                in.crouch = true;
                break;
            case PoseFamily::Jump:
            case PoseFamily::Fall:
                in.air = true;
                break;
            case PoseFamily::Death:
                in.dead = true;
                break;
            case PoseFamily::Hold:
                in.hold = true;
                break;
            case PoseFamily::Aim:
            case PoseFamily::Shoot:
                in.aim = true;
                break;
            case PoseFamily::Reload:
                in.reload = true;
                in.reloadTime = timeOf(l);
                break;
            case PoseFamily::Heal:
                in.heal = true;
                break;
            case PoseFamily::Climb:
                in.climb = true;
                in.climbTime = timeOf(l);
                break;
            case PoseFamily::Dance:
                in.dance = true;
                break;
            case PoseFamily::LookAround:
                in.look = true;
                in.lookTime = timeOf(l);
                break;
            default:
                break;
        }
    }
    in.aim |= Number(a, kAim) != 0.f;
    in.crouch |= Number(a, kCrouch) != 0.f;
    // A controller without this parameter counts as grounded; a fallback of 0 would leave the
    // character airborne.
    in.air |= Number(a, kGrounded, 1.f) == 0.f;
    in.dead |= Number(a, kDieInt) > 0.f || Number(a, kDieBool) != 0.f;

    // Gait: the state's root motion when it has some, else the Speed parameter.
    Vector3 v = a.localVelocity();
    // Falling or jumping must not count as walking speed.
    v.y = 0.f;
    float speed = Vec3::Magnitude(v);
    bool still = in.base == PoseFamily::Idle || in.base == PoseFamily::Death ||
                 in.base == PoseFamily::Dance || in.base == PoseFamily::Climb ||
                 in.base == PoseFamily::LookAround;
    // In a standing state the Speed parameter is ignored: a value of 3 gives 0 in Idle but 3 in a
    // state that moves. The absolute value lets a negative Speed step the legs too.
    if (speed < 0.05f) speed = still ? 0.f : std::fabs(Number(a, kSpeed));
    // Input wins over root motion for the direction; with neither, the default of straight ahead
    // stays.
    Vector3 input(Number(a, kH), 0.f, Number(a, kV));
    if (Vec3::Magnitude(input) > 0.05f)
        in.dir = Vec3::Normalized(input);
    else if (Vec3::Magnitude(v) > 0.05f)
        in.dir = Vec3::Normalized(v);
    in.speed = speed;
    return in;
}

// Clears what the last call left on the legs, feet and hands, so that the limb solving starts from
// the same pose each time instead of adding to its own result.
void HumanoidPoseDriver::ResetToRest() {
    // Every change re-marks the bone's whole subtree, so bones the pose sets outright
    // (hips, spine, chest, head, arms) are skipped and unchanged ones are left alone.
    static constexpr B kPosedOutright[] = {B::Hips,         B::Spine,        B::Chest,
                                           B::Head,         B::LeftUpperArm, B::RightUpperArm,
                                           B::LeftLowerArm, B::RightLowerArm};
    for (int b = 0; b < kHumanBoneCount; ++b) {
        Transform* t = live_[b];
        if (!t || std::find(std::begin(kPosedOutright), std::end(kPosedOutright), (B)b) !=
                      std::end(kPosedOutright))
            continue;
        if (t->localPosition() != rest_[b]) t->SetLocalPosition(rest_[b]);
        if (t->localRotation() != Quat::identity) t->SetLocalRotation(Quat::identity);
    }
}

void HumanoidPoseDriver::ApplyPose(Animator& animator, float dt) {
    if (!Bind(animator)) {
        // Without hips nothing is posed, but the pointers Bind filled must still be dropped.
        live_.fill(nullptr);
        liveRoot_ = nullptr;
        return;
    }
    Inputs in = Read(animator);
    time_ += dt;
    Blend(crouchW_, in.crouch, dt, blendTime);
    Blend(airW_, in.air, dt, blendTime);
    Blend(aimW_, in.aim, dt, blendTime);
    // Aiming takes over from holding, so the two weights cross over rather than add up for good.
    Blend(holdW_, in.hold && !in.aim, dt, blendTime);
    Blend(reloadW_, in.reload, dt, blendTime);
    Blend(healW_, in.heal, dt, blendTime);
    Blend(lookW_, in.look, dt, blendTime * 2.f);
    Blend(danceW_, in.dance, dt, blendTime * 2.f);
    Blend(climbW_, in.climb, dt, blendTime);
    // Grows for as long as the character is dead and drops to zero at once when it is not, so a
    // revived character leaves the lying pose without a blend.
    deathTime_ = in.dead ? deathTime_ + dt : 0.f;

    ResetToRest();
    PoseLegs(in, dt);
    PoseBody(in);
    PoseArms(in);
    // Has to follow the other poses, because it blends away from the rotations they have just set.
    if (deathTime_ > 0.f) PoseDeathBody(DeathFraction());
    live_.fill(nullptr);
    liveRoot_ = nullptr;
}

void HumanoidPoseDriver::PoseLegs(const Inputs& in, float dt) {
    Transform* hips = Bone(B::Hips);
    Transform* root = liveRoot_;
    const float s = scale_;
    // The share of the speed gap closed in this call: a dt of 0.02 closes 20%, and 0.1 or more
    // closes all of it. This hides jumps in the animator's speed.
    float k = dt > 0.f ? std::min(1.f, dt / 0.1f) : 0.f;
    gaitSpeed_ += (in.speed - gaitSpeed_) * k;
    gaitDir_ = Vec3::Normalized(Vec3::Slerp(gaitDir_, in.dir, std::min(1.f, dt / 0.15f)));
    // A blend between opposite directions can collapse to nothing; the feet still need a direction
    // to step along.
    if (Vec3::SqrMagnitude(gaitDir_) < 0.5f) gaitDir_ = Vec3::forward;

    float speed = gaitSpeed_ * (1.f - airW_);
    // Steps lengthen with speed up to 6. At speed 2 and scale 1 a cycle is 1.3 metres, so the
    // phase advances about 1.54 cycles a second and the planted foot keeps pace with the ground.
    float cycle = s * (0.8f + 0.25f * std::min(speed, 6.f));  // metres per two steps
    if (speed > 0.01f) phase_ = Frac(phase_ + dt * speed / cycle);
    // Below 0.4 metres a second the steps shrink, so that stopping fades the gait out instead of
    // freezing it in mid-stride.
    float amp = Mathf::Clamp01(speed / 0.4f);
    // How far a foot goes ahead of and behind the body: 0.325 at speed 2, capped at 0.38 for scale
    // 1.
    float half = std::min(cycle * 0.25f, 0.38f * s) * amp;
    float lift = s * (0.12f + 0.01f * std::min(speed, 4.f)) * amp * (1.f - 0.3f * crouchW_);
    // The foot bone's height in the rest pose; the leg offsets are negative, so the sum comes down
    // from the hips.
    float footRest = rest_[(int)B::Hips].y + rest_[(int)B::LeftUpperLeg].y +
                     rest_[(int)B::LeftLowerLeg].y + rest_[(int)B::LeftFoot].y;

    // The hips sit low enough for the stance foot farthest out to be reached.
    float reach = 0.98f * legLength_;
    // Pythagoras on the leg: a reach of 0.8 with the foot 0.38 out leaves a height of about 0.70.
    // The max keeps the root real if the step is longer than the leg.
    float hipJoint = footRest + std::sqrt(std::max(0.f, reach * reach - half * half));
    // Subtracting the upper leg's offset turns the joint's height into that of the hips. The min
    // keeps them from rising above rest.
    float hipsY = std::min(rest_[(int)B::Hips].y, hipJoint - rest_[(int)B::LeftUpperLeg].y);
    // A dip twice per cycle, deepest at phases 0.25 and 0.75 and gone at 0 and 0.5.
    hipsY -= 0.025f * s * amp * (0.5f - 0.5f * std::cos(4.f * Mathf::PI * phase_));
    hipsY -= 0.38f * s * crouchW_;
    Vector3 hipsPos = rest_[(int)B::Hips];
    hipsPos.y = hipsY;
    float sway = 6.f * amp * std::sin(2.f * Mathf::PI * phase_);
    Quaternion hipsRot = Quat::Euler(0.f, sway, 0.f);
    // Dying: the hips go down and over first; the feet stay planted until the legs give.
    float fall = DeathFraction();
    if (fall > 0.f) {
        hipsPos = glm::mix(hipsPos, DeathHipsPosition(), fall);
        hipsRot = Quat::Slerp(hipsRot, DeathHipsRotation(), fall);
    }
    if (hips->localPosition() != hipsPos) hips->SetLocalPosition(hipsPos);
    if (hips->localRotation() != hipsRot) hips->SetLocalRotation(hipsRot);

    struct Leg {
        B upper, lower, foot;
        float side, offset;
    };
    // The legs run half a cycle apart. With 60% of it spent on the ground, both feet are down for
    // a tenth of the cycle twice per cycle.
    const Leg legs[2] = {{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, -1.f, 0.f},
                         {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, 1.f, 0.5f}};
    // Zero until the fall is 40% done, then eased to 1: a fall of 0.7 gives 0.5.
    float give = Mathf::SmoothStep(0.f, 1.f, Mathf::InverseLerp(0.4f, 1.f, fall));
    for (const Leg& leg : legs) {
        Transform* u = Bone(leg.upper);
        Transform* m = Bone(leg.lower);
        Transform* f = Bone(leg.foot);
        // A leg that lacks a bone is left at rest while the other one still steps.
        if (!u || !m || !f) continue;
        // Stance for the first 60% of the cycle (the foot slides back under the body),
        // then a swing that lifts it through an arc back to the front.
        float p = Frac(phase_ + leg.offset);
        float along, h = 0.f;
        if (p < 0.6f) {
            // Runs from +half at p 0 through 0 at 0.3 to -half at 0.6, where the swing takes over
            // from the same spot.
            along = half * (1.f - 2.f * (p / 0.6f));
        } else {
            float q = (p - 0.6f) / 0.4f;
            along = -half * std::cos(Mathf::PI * q);
            h = lift * std::sin(Mathf::PI * q);
        }
        Vector3 local(leg.side * 0.1f * s, footRest + h, 0.f);
        local += gaitDir_ * along;
        // Airborne: knees drawn up under the body.
        local += airW_ * Vector3(0.f, 0.32f * s, 0.12f * s);
        // The knee's hint lies well in front of the leg, so that the knee bends forward.
        Vector3 kneeLocal(leg.side * 0.1f * s, local.y + 0.45f * s, 0.6f * s);
        Quaternion footRot = root->rotation();
        if (give > 0.f) {
            // The feet slide from where they stood to where the body lying on its back puts
            // them, so that they never sink into the ground on the way.
            Vector3 lying =
                DeathHipsPosition() +
                DeathHipsRotation() * (rest_[(int)leg.upper] + Vector3(0.f, -legLength_, 0.f));
            local = glm::mix(local, lying, give);
            kneeLocal = glm::mix(kneeLocal, Vector3(kneeLocal.x, 0.6f * s, 0.3f * s), give);
            footRot = Quat::Slerp(footRot, root->rotation() * DeathHipsRotation(), give);
        }
        // The solver gets world positions, so the root's own place and turn are applied here.
        Vector3 target = root->TransformPoint(local);
        Vector3 knee = root->TransformPoint(kneeLocal);
        TwoBoneIK::Apply(u, m, f, target, footRot, 1.f, 1.f, &knee, root->forward());
    }
}

// Progress of the fall, eased from 0 to 1: a quarter of the duration gives about 0.16. The floor
// prevents a division by zero when the duration is 0.
float HumanoidPoseDriver::DeathFraction() const {
    return Mathf::SmoothStep(0.f, 1.f, deathTime_ / std::max(deathDuration, 1e-3f));
}

void HumanoidPoseDriver::PoseBody(const Inputs& in) {
    float amp = Mathf::Clamp01(gaitSpeed_ / 0.4f) * (1.f - airW_);
    // Forward lean in degrees: at a steady speed of 2.5 it is 3 + 3 = 6, and a full crouch adds
    // 18. Spine and chest take half each, and the head turns back by 0.3 of it to keep looking
    // ahead.
    float lean = (3.f + 6.f * std::min(gaitSpeed_ / 5.f, 1.f)) * amp + 18.f * crouchW_;
    float breath = 1.2f * std::sin(2.f * Mathf::PI * time_ / 3.5f);
    // Turns the chest against the sway of the hips: -4.8 against their 6 degrees leaves the
    // shoulders about 1.2.
    float counter = -4.8f * amp * std::sin(2.f * Mathf::PI * phase_);
    float look = lookW_ * std::sin(2.f * Mathf::PI * in.lookTime);
    float dance = danceW_ * std::sin(2.f * Mathf::PI * time_ * 1.2f);
    if (Transform* spine = Bone(B::Spine))
        spine->SetLocalRotation(Quat::Euler(lean * 0.5f, 0.f, 8.f * dance));
    if (Transform* chest = Bone(B::Chest))
        chest->SetLocalRotation(
            Quat::Euler(lean * 0.5f + breath, counter + 20.f * look, -8.f * dance));
    if (Transform* head = Bone(B::Head))
        head->SetLocalRotation(Quat::Euler(-0.3f * lean, 45.f * look, 0.f));
    // Adds to the position PoseLegs set in this same call; without that fresh start the offset
    // would build up.
    if (Transform* hips = Bone(B::Hips); hips && danceW_ > 0.f)
        hips->SetLocalPosition(hips->localPosition() + Vector3(0.06f * scale_ * dance, 0.f, 0.f));
    if (climbW_ > 0.f) {
        // Vault: the body rises and leans over the obstacle, then comes down beyond it.
        float t = Mathf::Clamp01(in.climbTime);
        // Zero at both ends and 1 halfway, when the hips are 0.35 up and 0.2 forward at scale 1.
        // The legs are already solved and ride along with the hips.
        float up = std::sin(Mathf::PI * t);
        if (Transform* hips = Bone(B::Hips))
            hips->SetLocalPosition(hips->localPosition() +
                                   climbW_ * Vector3(0.f, 0.35f * scale_ * up, 0.2f * scale_ * up));
        if (Transform* spine = Bone(B::Spine))
            spine->SetLocalRotation(Quat::Euler(35.f * climbW_ * up, 0.f, 0.f) *
                                    spine->localRotation());
    }
}

// Sets a free swing first, then pulls the hands toward the mix of held stances by their joint
// weight, so a fading stance returns to the swing smoothly.
void HumanoidPoseDriver::PoseArms(const Inputs& in) {
    Transform* root = liveRoot_;
    const float s = scale_;
    float amp = Mathf::Clamp01(gaitSpeed_ / 0.4f) * (1.f - airW_);
    // Free arms swing against the legs (the left arm goes back as the left foot lands).
    float swing = 22.f * amp * std::cos(2.f * Mathf::PI * phase_);
    // Arms hang 6 degrees out and open to 46 in the air.
    float spread = 6.f + 40.f * airW_;
    if (Transform* t = Bone(B::LeftUpperArm)) t->SetLocalRotation(Quat::Euler(swing, 0.f, -spread));
    if (Transform* t = Bone(B::RightUpperArm))
        t->SetLocalRotation(Quat::Euler(-swing, 0.f, spread));
    for (B b : {B::LeftLowerArm, B::RightLowerArm})
        if (Transform* t = Bone(b)) t->SetLocalRotation(Quat::Euler(-12.f - 10.f * amp, 0.f, 0.f));

    // Held stances place the hands relative to the chest, in the root's frame.
    struct Stance {
        float w;
        Vector3 right, left;
        float pitch;  // hand pitch: 0 holds a weapon level
    };
    Vector3 magazine(0.06f, -0.25f, 0.18f);
    Vector3 support(-0.04f, -0.12f, 0.42f);
    // Carries the left hand to the magazine and back once per loop: a time of 1.5 wraps to 0.5,
    // where it is at the magazine.
    float reloadSwing = std::sin(Mathf::PI * Frac(in.reloadTime));
    float climbT = Mathf::Clamp01(in.climbTime);
    // The hands reach up for the first half of the vault and push down for the second.
    Vector3 climbReach = climbT < 0.5f ? Vector3(0.2f, 0.4f, 0.45f) : Vector3(0.2f, -0.3f, 0.2f);
    const Stance stances[] = {
        {aimW_, {0.12f, 0.12f, 0.32f}, {-0.04f, 0.14f, 0.58f}, 0.f},
        {holdW_, {0.16f, -0.2f, 0.22f}, support, 20.f},
        {reloadW_, {0.16f, -0.2f, 0.22f}, glm::mix(support, magazine, reloadSwing), 35.f},
        {healW_, {0.06f, 0.f, 0.22f}, {-0.06f, 0.f, 0.22f}, 60.f},
        {climbW_, climbReach, Vector3(-climbReach.x, climbReach.y, climbReach.z), 60.f},
    };
    float total = 0.f, pitch = 0.f;
    Vector3 right(0), left(0);
    for (const Stance& st : stances) {
        total += st.w;
        right += st.right * st.w;
        left += st.left * st.w;
        pitch += st.pitch * st.w;
    }
    // Overlapping stances may total more than 1, but the solver's weight stops there. A death lets
    // go of the stance as the body falls.
    float weight = std::min(1.f, total) * (1.f - DeathFraction());
    // Also guards the divisions below: a positive weight means that total is positive.
    if (weight <= 0.f || !Bone(B::Chest)) return;
    // Makes a weighted average: aim and reload both at 1 put the hand midway, not at the sum of
    // the two offsets.
    right /= total;
    left /= total;
    pitch /= total;
    // Just the chest's position is used, not its rotation, so the hands follow a crouch but stay
    // level when the chest leans or breathes.
    Vector3 chest = root->InverseTransformPoint(Bone(B::Chest)->position());
    Quaternion handRot = root->rotation() * Quat::Euler(pitch, 0.f, 0.f);
    auto solve = [&](B u, B m, B h, const Vector3& offset, const Vector3& elbow) {
        Vector3 target = root->TransformPoint(chest + offset * s);
        Vector3 hint = root->TransformPoint(chest + elbow * s);
        TwoBoneIK::Apply(Bone(u), Bone(m), Bone(h), target, handRot, weight, weight, &hint,
                         root->forward());
    };
    solve(B::RightUpperArm, B::RightLowerArm, B::RightHand, right, {0.4f, -0.3f, -0.1f});
    solve(B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, left, {-0.4f, -0.3f, 0.f});
}

// Where the hips end up when lying. PoseLegs uses it for both the hips and the feet, so that the
// two agree at the end of the fall.
Vector3 HumanoidPoseDriver::DeathHipsPosition() const {
    return Vector3(rest_[(int)B::Hips].x, 0.13f * scale_, -0.15f * scale_);
}

Quaternion HumanoidPoseDriver::DeathHipsRotation() const {
    return Quat::Euler(-88.f, 0.f, 0.f);
}

// Straightens the trunk and spreads the arms as f goes from 0 to 1. It relies on these bones
// having been set afresh in this call; blending from its own last result would speed up the fall.
void HumanoidPoseDriver::PoseDeathBody(float f) {
    for (B b : {B::Spine, B::Chest, B::Head})
        if (Transform* t = Bone(b))
            t->SetLocalRotation(Quat::Slerp(t->localRotation(), Quat::identity, f));
    if (Transform* t = Bone(B::LeftUpperArm))
        t->SetLocalRotation(Quat::Slerp(t->localRotation(), Quat::Euler(0.f, 0.f, -70.f), f));
    if (Transform* t = Bone(B::RightUpperArm))
        t->SetLocalRotation(Quat::Slerp(t->localRotation(), Quat::Euler(0.f, 0.f, 70.f), f));
}
