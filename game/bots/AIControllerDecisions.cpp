// The decision step: whom to target, what the bot sees, where it faces, how fast it goes.
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bots/AIController.h"
#include "game/bots/BotTuning.h"
#include "game/match/GameController.h"
#include "game/player/PlayerHealthManager.h"

using namespace BotTuning;

// Runs one decision step, and the order matters: distances come before ChooseTarget(), which
// compares them; the target is chosen before the sight test, which looks for it by name; and the
// sighting flag is settled before the choice between Engaged() and NotEngaged(). dist measures to
// the destination as it stood on entry, since later calls may move target.
void AIController::BasicMovement() {
    ++decisionSteps_;
    const Vector3 eye = EyePoint();
    float botDistance = std::numeric_limits<float>::infinity();
    AIController* nearestBot = NearestOtherBot(botDistance);
    const Vector3 self = transform()->position();
    distP = tar ? Vec3::Distance(self, tar->position()) : std::numeric_limits<float>::infinity();
    ChooseTarget(eye, nearestBot, botDistance);
    if (taretTransform) {
        const Transform* frame = head ? head.get() : transform();
        // Depth in the head's frame: positive means the target is in front, which SightTest()
        // requires before a sighting may alert the bot.
        angleZ = frame->InverseTransformPoint(taretTransform->position()).z;
    }
    dist = Vec3::Distance(self, target);

    const bool aiming = AnimBool("Aim");
    // One bark per spell of aiming: playOYE blocks repeats and is released here once the bot has
    // stopped aiming and the clip has ended.
    if (aiming && !playOYE) {
        VoiceBark();
    } else if (!aiming && !(audio && audio->isPlaying())) {
        playOYE = false;
    }
    // Every other step, so that each bot sees whatever frame its turn falls on.
    if (decisionSteps_ % 2 == 0) SightTest(eye);
    SightCountdown();
    Face();

    if (!action) speed = dist <= kArrival ? 0.f : kStrollSpeed;
    if (bullets + Mag > 0) {
        if (ahead) {
            Engaged();
        } else {
            NotEngaged();
        }
    } else {
        OutOfAmmo();
    }
}

// The sideways shift is drawn anew each step, so a ray stopped by a narrow obstacle may pass on a
// later one. Both rays of a step share the point.
Vector3 AIController::EyePoint() {
    const Vector3 base = head ? head->position() : transform()->position();
    return base + Vec3::up * kEyeAbove +
           transform()->right() * Random::Range(-kEyeSideways, kEyeSideways);
}

// bestDistance goes in as the limit to beat and comes out as the winner's distance; with no
// candidate it keeps the caller's infinity. A bot knows itself by object name, so names must
// differ for bots to notice each other.
AIController* AIController::NearestOtherBot(float& bestDistance) const {
    AIController* best = nullptr;
    if (!controller) return best;
    const Vector3 self = transform()->position();
    for (const Ref<AIController>& other : controller->enemy) {
        if (!other || other->HEALTH <= 0 || other->gameObject()->name == gameObject()->name)
            continue;
        const float d = Vec3::Distance(self, other->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = other.get();
        }
    }
    return best;
}

// The player is taken when nearer than the closest living bot and the ray reports a hit, or when
// there is no such bot. With a live player at 12 m and a bot at 15 m the ray decides; with the
// player at 20 m the bot is taken without a ray.
void AIController::ChooseTarget(const Vector3& eye, AIController* nearestBot, float botDistance) {
    const bool playerAlive = !playerG || playerG->Health >= 0;
    bool playerInView = false;
    if (tar && distP < botDistance && playerAlive) {
        const Vector3 aim = TargetHeadPoint() - Vec3::up * kChoiceAimBelowHead;
        playerInView = Physics::Raycast(eye, aim - eye, kSightRange, ignoreLayer);
    }
    // Kept so that only a change of target is noted, not every step's choice.
    const Transform* before = taretTransform.get();
    if (playerInView || !nearestBot) {
        TargetPlayer();
    } else {
        TargetBot(nearestBot);
    }
    if (taretTransform.get() != before && taretTransform)
        Note(taretTransform.get() == tar.get() ? "target: player" : "target: bot");
}

void AIController::TargetPlayer() {
    if (!tar) return;
    tarAnimator = tar->gameObject()->GetComponentInChildren<Animator>();
    TarHead = tarAnimator ? tarAnimator->GetBoneTransform(HumanBodyBones::Head) : nullptr;
    taretTransform = tar.get();
    targetShotLayer_ = kPlayerShotLayer;
    ENEMY = false;
}

// bot must not be null; ChooseTarget() comes here only when it has one. Animator and shot layer
// change together, since TargetFiring() reads that layer on that animator.
void AIController::TargetBot(AIController* bot) {
    tarAnimator = bot->anim.get();
    TarHead = bot->anim ? bot->anim->GetBoneTransform(HumanBodyBones::Head) : nullptr;
    taretTransform = bot->transform();
    targetShotLayer_ = kBotShotLayer;
    ENEMY = true;
}

// The target's head; when it went with its object, the player's head.
Vector3 AIController::TargetHeadPoint() const {
    if (TarHead) return TarHead->position();
    // With neither a target head nor a player, the bot's own position is returned, which
    // TurnToward() treats as no heading.
    if (!tar) return transform()->position();
    if (const Animator* a = tar->gameObject()->GetComponentInChildren<Animator>())
        if (const Transform* playerHead = a->GetBoneTransform(HumanBodyBones::Head))
            return playerHead->position();
    return tar->position();
}

// A controller without the layer (a bot's has no player shot layer) reads as not firing.
bool AIController::TargetFiring(int layer) const {
    return tarAnimator && layer < tarAnimator->layerCount() &&
           tarAnimator->GetCurrentAnimatorStateInfo(layer).IsName("rifle_shot");
}

void AIController::VoiceBark() {
    if (!audio) return;
    if (OyeClip.empty()) {
        // Without clips playOYE stays false and this is reached again on each aiming step; the
        // flag keeps the warning to one.
        if (!barkMissingLogged_)
            Debug::LogWarning("AIController: " + gameObject()->name + " has no voice barks");
        barkMissingLogged_ = true;
        return;
    }
    audio->clip = OyeClip[Random::Range(0, (int)OyeClip.size())];
    audio->pitch = pitch;
    audio->Play();
    playOYE = true;
}

void AIController::SightTest(const Vector3& eye) {
    const Vector3 aim = TargetHeadPoint() - Vec3::up * kSightAimBelowHead;
    RaycastHit hit;
    if (!Physics::Raycast(eye, aim - eye, hit, kSightRange) || !hit.rigidbody) return;
    const std::string& seen = hit.rigidbody->gameObject()->name;
    // The first body hit must carry the target's name; the bot itself or something in between does
    // not count.
    if (seen == gameObject()->name || !taretTransform || seen != taretTransform->gameObject()->name)
        return;
    if (!ahead) Note("sighted target");
    // SightCountdown() takes one off in this same step, so a single sighting keeps ahead set for
    // 19 decisions: 20 becomes 19 now and 0 on the twentieth step.
    count = kSightCount;
    ahead = true;
    if (!action && angleZ > 0) {
        action = true;
        Note("alerted by sight");
        VoiceBark();
    }
}

void AIController::SightCountdown() {
    const bool wasAhead = ahead;
    if (count < 0) {
        ahead = false;
    } else {
        // Without ammunition the count stands still and target is left alone, so the retreat point
        // from OutOfAmmo() is not overwritten.
        if (bullets + Mag > 0 && taretTransform) {
            --count;
            // A point 2 m beyond the target as seen from the bot; on top of it, straight ahead.
            const Vector3 p = taretTransform->position();
            const Vector3 toTarget = p - transform()->position();
            const Vector3 dir = Vec3::Magnitude(toTarget) > kSamePoint ? Vec3::Normalized(toTarget)
                                                                       : transform()->forward();
            target = p + dir * kPursuitBeyond;
        }
        if (count <= 0) ahead = false;
    }
    if (wasAhead && !ahead) Note("lost sight");
}

void AIController::Face() {
    Vector3 lookPoint = transform()->position();
    if (AnimBool("Aim") && !DropDown) {
        lookPoint = TargetHeadPoint();
    } else if (Ai) {
        lookPoint = Ai->steeringTarget();
    }
    if (!Reloading) TurnToward(lookPoint, kDecisionTurn);
}

void AIController::Engaged() {
    // During pursuit dist runs to a point 2 m beyond the target, so the bot stands once the target
    // is about 8 m away and backs off at about 3 m.
    if (dist <= kStandDistance) {
        speed = 0;
    } else if (dist <= kSlowAdvanceDistance) {
        speed = 0.5f;
    } else {
        speed = 1;
    }
    SetAnimBool("Aim", dist <= kAimDistance);
    // Must follow the bands above, which give 0 for this range too.
    if (dist <= kBackOffDistance) speed = -1;
    SetAnimBool("Crouch", CanCrouch && TargetFiring(targetShotLayer_));
    if (dist <= shootDistance && bullets + Mag > 0 && !AnimBool("Reload")) {
        // One strafe at a time: sided stays false until side() has waited and set h.
        if (sided) {
            StartSequence(side());
            sided = false;
        }
        isShoot = true;
    }
}

void AIController::NotEngaged() {
    if (action) speed = dist < kRunDistance ? 1.f : 2.f;
    if (dist <= kArrival) {
        speed = 0;
        // look goes from 0 to 1 on arrival, to 2 once the animation plays, and back to 0 when it
        // ends; that return draws a new destination.
        if (anim && anim->GetInteger("look") == 0) anim->SetInteger("look", 1);
    }
    if (anim && InLookAround()) anim->SetInteger("look", 2);
    if (anim && anim->GetInteger("look") == 2 && !InLookAround()) {
        anim->SetInteger("look", 0);
        target = Detected ? RandomLocationNearPlayer(kNearPlayerRadius)
                          : RandomNavmeshLocation(kRoamRadius);
    }
    if (Ai && Ai->pathStatus() == NavMeshPathStatus::PathPartial)
        target = RandomNavmeshLocation(action ? kRoamRadius : kPartialPathRadius);
    SetAnimBool("Aim", false);
    // Last of the destination choices, so it overrides a roaming point picked above.
    if (distP <= kFiringAlertDistance && TargetFiring(targetShotLayer_) && taretTransform) {
        target = taretTransform->position();
        if (!action) Note("alerted by a firing target");
        action = true;
    }
    h = 0;
}

void AIController::OutOfAmmo() {
    SetAnimBool("Aim", false);
    // Zero starts the retreat; the -1 written here keeps this block from running again on later
    // steps.
    if (bullets == 0) {
        target = RandomNavmeshLocation(kRetreatRadius);
        bullets = -1;
        Note("out of ammo");
    }
    if (ahead) {
        if (dist < kRunDistance) {
            target = RandomNavmeshLocation(kRetreatRadius);
            speed = 0;
        } else if (dist > kRunDistance) {
            speed = kRetreatSpeed;
        }
    } else if (dist < kRunDistance) {
        speed = 0;
    }
    h = TargetFiring(kPlayerShotLayer) ? (float)Random::Range(-1, 1) : 0.f;
}

bool AIController::AnimBool(const char* name) const {
    return anim && anim->GetBool(name);
}

void AIController::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

// anim must be set: the callers test it first.
bool AIController::InLookAround() const {
    return anim->GetCurrentAnimatorStateInfo(kBaseLayer).IsName("Looking Around");
}
