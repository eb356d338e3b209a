#include "engine/ik/AimIK.h"

#include <cmath>

#include "engine/core/Transform.h"

void IKSolverAim::AddBone(Transform* t, float weight) {
    bones.push_back({Ref<Transform>(t), weight});
}

bool IKSolverAim::IsValid() const {
    if (!transform) return false;
    for (const Bone& b : bones)
        if (b.transform) return true;
    return false;
}

float IKSolverAim::AimError() const {
    Transform* aim = transform.get();
    if (!aim) return 0.f;
    Vector3 goal = target ? target->position() : IKPosition;
    return Vec3::Angle(aim->rotation() * axis, goal - aim->position());
}

void IKSolverAim::Update() {
    if (target) IKPosition = target->position();
    float weight = Mathf::Clamp01(IKPositionWeight);
    Transform* aim = transform.get();
    if (weight <= 0.f || !IsValid() || Vec3::SqrMagnitude(axis) < 1e-12f) return;

    Vector3 toGoal = IKPosition - aim->position();
    if (Vec3::SqrMagnitude(toGoal) < 1e-8f) return;
    Vector3 dir0 = Vec3::Normalized(aim->rotation() * axis);
    if (clampWeight > 0.f) {
        // Fade out as the goal swings round behind the aim axis.
        float a = Vec3::Angle(dir0, toGoal) / 180.f;
        float c = Mathf::Clamp01(clampWeight);
        weight *= 1.f - Mathf::Clamp01((a - (1.f - c)) / c);
        if (weight <= 0.f) return;
    }
    // A partial weight aims at a point between the animated aim and the goal.
    float dist = Vec3::Magnitude(toGoal);
    Vector3 goalDir = Vec3::Slerp(dir0, toGoal / dist, weight);
    Vector3 goal = aim->position() + goalDir * dist;

    int n = (int)bones.size();
    // The aim transform's pose is carried along each bone turn instead of being read back
    // from the hierarchy (a rigid turn about the bone's pivot moves it the same way).
    Vector3 aimPos = aim->position();
    Quaternion aimRot = aim->rotation();
    for (int it = 0; it < maxIterations; ++it) {
        for (int i = 0; i < n; ++i) {
            Transform* b = bones[i].transform.get();
            if (!b || bones[i].weight <= 0.f) continue;
            // Each bone takes its share of what is left; the last one the rest.
            float share = Mathf::Clamp01(bones[i].weight) / (float)(n - i);
            Quaternion q = Quat::FromToRotation(aimRot * axis, goal - aimPos);
            if (share < 1.f) q = glm::normalize(Quat::Slerp(Quat::identity, q, share));
            Vector3 pivot = b->position();
            b->SetRotation(glm::normalize(q * b->rotation()));
            aimPos = pivot + q * (aimPos - pivot);
            aimRot = q * aimRot;
        }
        if (ApplyPole(weight)) {
            aimPos = aim->position();
            aimRot = aim->rotation();
            continue;
        }
        if (Vec3::Angle(aimRot * axis, goal - aimPos) <= tolerance) break;
    }
}

bool IKSolverAim::ApplyPole(float weight) {
    if (poleTarget) polePosition = poleTarget->position();
    float w = Mathf::Clamp01(poleWeight) * weight;
    Transform* aim = transform.get();
    Transform* last = nullptr;
    for (const Bone& b : bones)
        if (b.transform) last = b.transform.get();
    if (w <= 0.f || !aim || !last) return false;
    // Twist the last bone about the aim axis, which keeps the aim.
    Vector3 aimDir = Vec3::Normalized(aim->rotation() * axis);
    Vector3 pole = Vec3::ProjectOnPlane(aim->rotation() * poleAxis, aimDir);
    Vector3 want = Vec3::ProjectOnPlane(polePosition - aim->position(), aimDir);
    if (Vec3::SqrMagnitude(pole) < 1e-8f || Vec3::SqrMagnitude(want) < 1e-8f) return false;
    float angle = Vec3::SignedAngle(pole, want, aimDir) * w;
    if (std::fabs(angle) < 0.01f) return false;
    // A turn of the last bone about the aim direction keeps the aim direction; the small
    // sideways shift it gives an offset aim transform is corrected by the next iteration.
    last->SetRotation(glm::normalize(Quat::AngleAxis(angle, aimDir) * last->rotation()));
    return true;
}
