/*
 * Detects footfalls from the height of one watched foot above the character's origin and plays a
 * random clip for each. Update tracks the highest point of the current stride in maxDist, with
 * last frame's value in oldDist, and PlayFootStep refuses to sound while that peak is still
 * growing. Landing uses the same method.
 */
#include "game/player/MFootsteps.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"

void MFootsteps::Awake() {
    anim = GetComponent<Animator>();
    if (anim) {
        lFoot = anim->GetBoneTransform(HumanBodyBones::LeftFoot);
        rFoot = anim->GetBoneTransform(HumanBodyBones::RightFoot);
    }
    groundedBool = StringToHash("Grounded");
    coverBool = StringToHash("Cover");
    aimBool = StringToHash("Aim");
    crouchFloat = StringToHash("Crouch");
    if (Camera* main = Camera::main()) Cam = main->transform();
}

void MFootsteps::Start() {
    // A character built before its scene's camera finds the camera here.
    if (!Cam)
        if (Camera* main = Camera::main()) Cam = main->transform();
}

void MFootsteps::Update() {
    if (!anim || !Cam) return;
    const Vector3 origin = transform()->position();
    // Out of hearing range the grounded flag and stride peaks simply keep their last values.
    if (Vec3::Distance(origin, Cam->position()) > kHearingRange) return;
    const bool groundedNow = anim->GetBool(groundedBool);
    // The first touch-down is the character settling where it was placed, not a landing.
    if (!grounded && groundedNow && hasStood_) PlayFootStep();
    grounded = groundedNow;
    hasStood_ = hasStood_ || grounded;
    // "Crouch" is read as a bool here, whatever the field's name suggests.
    const float threshold = anim->GetBool(crouchFloat) ? kCrouchStepHeight : kStepHeight;
    if (!grounded || Vec3::Magnitude(anim->velocity()) <= kMinStepSpeed) return;

    oldDist = maxDist;
    const Transform* foot = step == RIGHT ? rFoot.get() : lFoot.get();
    if (!foot) return;
    dist = foot->position().y - origin.y;
    maxDist = std::max(maxDist, dist);
    // Heights 0.20, 0.25, 0.14 leave both peaks at 0.25 on the third frame, so the step sounds.
    // The turn passes to the other foot even when PlayFootStep stays silent.
    if (dist <= threshold) {
        PlayFootStep();
        step = step == RIGHT ? LEFT : RIGHT;
    }
}

void MFootsteps::PlayFootStep() {
    if (oldDist < maxDist) return;
    // Starts the next stride from zero, even when there is no clip to play.
    oldDist = maxDist = 0.f;
    if (stepClips.empty()) return;
    index = DrawClipIndex();
    AudioSource::PlayClipAtPoint(stepClips[size_t(index)], transform()->position(), vol);
}

int MFootsteps::DrawClipIndex() {
    const int count = int(stepClips.size());
    if (count < 3) {
        // No second clip to draw besides the last one: take turns over what there is.
        if (!warnedFewClips_) {
            Debug::LogWarning("MFootsteps on \"" + gameObject()->name +
                              "\" needs at least three step clips");
            warnedFewClips_ = true;
        }
        return count == 1 ? 0 : 1 - Mathf::Clamp(index, 0, 1);
    }
    // The upper end is excluded, so three clips draw 0 or 1. With two clips only 0 could come up,
    // and the loop would never end after clip 0.
    int drawn = index;
    while (drawn == index) drawn = Random::Range(0, count - 1);
    return drawn;
}
