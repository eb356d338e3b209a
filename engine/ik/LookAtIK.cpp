/*
 * Turns a spine, a head and eyes toward a point, from the root of the chain outward. Update fades
 * the weight by the goal's angle from the root's forward, records each facing in bone space, and
 * only then calls Turn, which starts from the bone's current rotation. With two spine bones and a
 * combined body weight of 0.5, they turn by 1/6 and then 1/4 of the angle each still has to go.
 */
#include "engine/ik/LookAtIK.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
// Humanoid bone names of a rig; kept here so the solver needs no animator.
Transform* FindBelow(Transform* t, std::string_view name) {
    // Depth first: a child's whole subtree is searched before its next sibling, so among equal
    // names the first in that order wins. The starting transform itself is not tested.
    for (Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* f = FindBelow(c, name)) return f;
    }
    return nullptr;
}
}  // namespace

void LookAtIK::Awake() {
    // A head set beforehand turns off all the binding by name, spine and root included.
    if (solver.head) return;
    Transform* t = transform();
    if (Transform* h = FindBelow(t, "Head")) {
        solver.head = h;
        if (solver.spine.empty()) {
            for (const char* n : {"Spine", "Chest"})
                if (Transform* s = FindBelow(t, n)) solver.spine.push_back(s);
        }
        if (!solver.root) solver.root = t;
    }
}

void IKSolverLookAt::SetLookAtWeight(float weight, float body, float headW, float eyesW,
                                     float clamp) {
    IKPositionWeight = Mathf::Clamp01(weight);
    bodyWeight = Mathf::Clamp01(body);
    headWeight = Mathf::Clamp01(headW);
    eyesWeight = Mathf::Clamp01(eyesW);
    clampWeight = Mathf::Clamp01(clamp);
}

void IKSolverLookAt::Turn(Transform* bone, const Vector3& localFacing, const Vector3& goal,
                          float fraction) {
    if (!bone || fraction <= 0.f) return;
    Vector3 facing = bone->rotation() * localFacing;
    Vector3 want = goal - bone->position();
    // Within 0.0001 units of the bone the goal gives no usable direction.
    if (Vec3::SqrMagnitude(want) < 1e-8f) return;
    Quaternion q = Quat::FromToRotation(facing, want);
    bone->SetRotation(glm::normalize(Quat::Slerp(Quat::identity, q, fraction) * bone->rotation()));
}

void IKSolverLookAt::Update() {
    if (target) IKPosition = target->position();
    Transform* h = head.get();
    float w = Mathf::Clamp01(IKPositionWeight);
    if (!h || w <= 0.f) return;
    Transform* r = root ? root.get() : h->root();
    Vector3 forward = r->forward();
    if (clampWeight > 0.f) {
        // Fades out as the goal goes round behind the character.
        float a = Vec3::Angle(forward, IKPosition - h->position()) / 180.f;
        float c = Mathf::Clamp01(clampWeight);
        // With c = 0.5 the weight stays whole up to 90 degrees, is halved at 135 (a = 0.75) and
        // reaches zero at 180.
        w *= 1.f - Mathf::Clamp01((a - (1.f - c)) / c);
        if (w <= 0.f) return;
    }
    // Facings are read from the animated pose before any bone turns.
    int n = (int)spine.size(), m = (int)eyes.size();
    // Layout: the spine from 0, the head at n, the eyes from n + 1.
    facings_.assign(n + 1 + m, Vec3::forward);
    auto facingOf = [&](Transform* b) {
        return b ? Quat::Inverse(b->rotation()) * forward : forward;
    };
    for (int i = 0; i < n; ++i) facings_[i] = facingOf(spine[i].get());
    facings_[n] = facingOf(h);
    for (int i = 0; i < m; ++i) facings_[n + 1 + i] = facingOf(eyes[i].get());
    // Each spine bone takes a growing share of what is left, the head the rest.
    for (int i = 0; i < n; ++i)
        Turn(spine[i].get(), facings_[i], IKPosition, w * bodyWeight / (float)(n - i + 1));
    Turn(h, facings_[n], IKPosition, w * headWeight);
    for (int i = 0; i < m; ++i)
        Turn(eyes[i].get(), facings_[n + 1 + i], IKPosition, w * eyesWeight);
}
