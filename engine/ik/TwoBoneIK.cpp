/*
 * Solve works out a two-bone chain from its side lengths by the law of cosines and touches no
 * transform. Apply reads the bones, blends the goal by weight, calls Solve and writes the result
 * back, upper bone first and end bone last.
 */
#include "engine/ik/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace {
Vector3 Perpendicular(const Vector3& v, const Vector3& dir) {
    return v - dir * glm::dot(v, dir);
}
}  // namespace

namespace TwoBoneIK {
TwoBoneSolution Solve(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& target,
                      const Vector3* bendHint, const Vector3& fallbackBend) {
    TwoBoneSolution s;
    s.midPosition = b;
    s.endPosition = c;
    float lab = glm::length(b - a), lbc = glm::length(c - b);
    Vector3 toT = target - a;
    float dist = glm::length(toT);
    // A bone without length or a target on the root joint leaves no triangle to solve, so the
    // identity deltas and the present positions are returned.
    if (lab < 1e-6f || lbc < 1e-6f || dist < 1e-6f) return s;
    Vector3 dir = toT / dist;
    // Keeps the triangle from folding shut or going quite flat: bones of 3 and 2 allow a distance
    // from 1.0001 to 4.99995.
    float d = Mathf::Clamp(dist, std::fabs(lab - lbc) + 1e-4f, (lab + lbc) * 0.99999f);

    Vector3 bend = Perpendicular(bendHint ? *bendHint - a : b - a, dir);
    // A bend parallel to dir names no side to bend to. Up and right cannot both be parallel to
    // dir, so the last two tries leave something to normalize.
    if (glm::dot(bend, bend) < 1e-10f) bend = Perpendicular(fallbackBend, dir);
    if (glm::dot(bend, bend) < 1e-10f) bend = Perpendicular(Vec3::up, dir);
    if (glm::dot(bend, bend) < 1e-10f) bend = Perpendicular(Vec3::right, dir);
    bend = glm::normalize(bend);

    // Angle at the root joint: lab = 3, lbc = 4 and d = 5 give (9 + 25 - 16) / 30 = 0.6, which
    // puts the middle joint 1.8 along dir and 2.4 along bend.
    float cosA = Mathf::Clamp((lab * lab + d * d - lbc * lbc) / (2.f * lab * d), -1.f, 1.f);
    float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    s.midPosition = a + lab * (cosA * dir + sinA * bend);
    s.endPosition = a + dir * d;
    s.upperDelta = Quat::FromToRotation(b - a, s.midPosition - a);
    // The lower bone has already been swung by upperDelta, so only the rest of its turn is
    // measured here.
    s.midDelta = Quat::FromToRotation(s.upperDelta * (c - b), s.endPosition - s.midPosition);
    return s;
}

void Apply(Transform* upper, Transform* mid, Transform* end, const Vector3& target,
           const Quaternion& targetRotation, float positionWeight, float rotationWeight,
           const Vector3* bendHint, const Vector3& fallbackBend) {
    if (!upper || !mid || !end) return;
    positionWeight = Mathf::Clamp01(positionWeight);
    rotationWeight = Mathf::Clamp01(rotationWeight);
    // Read before any bone is written, so the rotation blend starts from the pose the end had
    // before the chain moved.
    Quaternion endRotation = end->rotation();
    // The new world rotations are known, so each bone's local rotation is set from its
    // parent's new world rotation (when the parent is the bone before it in the chain)
    // instead of reading back a hierarchy that each write has just made stale.
    auto setWorld = [](Transform* bone, const Quaternion& world, Transform* chainParent,
                       const Quaternion& chainParentWorld) {
        if (bone->parent() == chainParent)
            bone->SetLocalRotation(glm::conjugate(chainParentWorld) * world);
        else
            bone->SetRotation(world);
    };
    Quaternion midWorld = mid->rotation();
    if (positionWeight > 0.f) {
        Vector3 a = upper->position(), b = mid->position(), c = end->position();
        Vector3 goal = c + (target - c) * positionWeight;
        TwoBoneSolution s = Solve(a, b, c, goal, bendHint, fallbackBend);
        const Quaternion upperWorld = glm::normalize(s.upperDelta * upper->rotation());
        midWorld = glm::normalize(s.midDelta * s.upperDelta * midWorld);
        upper->SetRotation(upperWorld);
        setWorld(mid, midWorld, upper, upperWorld);
    }
    if (rotationWeight > 0.f)
        setWorld(end, Quat::Slerp(endRotation, targetRotation, rotationWeight), mid, midWorld);
}
}  // namespace TwoBoneIK
