/*
 * Settles the limb's goal and bend hint for this solve, then leaves the joint maths and the
 * writing of the bones to TwoBoneIK::Apply.
 */
#include "engine/ik/LimbIK.h"

#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneIK.h"

void IKSolverLimb::Update() {
    Transform* a = bone1.get();
    Transform* b = bone2.get();
    Transform* c = bone3.get();
    if (!a || !b || !c) return;
    if (Transform* t = target.get()) {
        IKPosition = t->position();
        IKRotation = t->rotation();
    } else if (!initiated_ && IKPosition == Vector3(0)) {
        IKPosition = c->position();
        IKRotation = c->rotation();
    }
    // Set once a solve has found all three bones; from then on a goal placed exactly at the origin
    // is kept instead of being replaced by bone3's pose.
    initiated_ = true;
    Vector3 hint(0);
    const Vector3* hintPtr = nullptr;
    if (Transform* g = bendGoal.get(); g && bendGoalWeight > 0.f) {
        hint = glm::mix(b->position(), g->position(), Mathf::Clamp01(bendGoalWeight));
        hintPtr = &hint;
    }
    Transform* frame = a->parent();
    Vector3 fallback = frame ? frame->rotation() * bendDirection : bendDirection;
    TwoBoneIK::Apply(a, b, c, IKPosition, IKRotation, IKPositionWeight, IKRotationWeight, hintPtr,
                     fallback);
}
