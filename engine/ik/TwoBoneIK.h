#pragma once
// Analytic two-bone IK (thigh-shin-foot, upper arm-forearm-hand). Shared by the limb
// solver, the animator's IK goals and the procedural poses.
#include "engine/core/Math.h"

class Transform;

struct TwoBoneSolution {
    // World-space rotations: new upper = upperDelta x old upper; new middle =
    // midDelta x upperDelta x old middle.
    Quaternion upperDelta{1, 0, 0, 0};
    Quaternion midDelta{1, 0, 0, 0};
    Vector3 midPosition{0};  // where the middle joint ends up
    Vector3 endPosition{0};  // where the end joint ends up (the target, clamped to reach)
};

namespace TwoBoneIK {
// a, b, c: root, middle and end joint positions; the chain bends in the plane of
// `bendHint` (a point, when given) or else of its current bend, or else of fallbackBend
// (a direction). An unreachable target straightens the chain toward it.
TwoBoneSolution Solve(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& target,
                      const Vector3* bendHint, const Vector3& fallbackBend = Vec3::forward);

// Moves the three bones so that `end` reaches lerp(end, target, positionWeight) and turns
// `end` toward targetRotation by rotationWeight. Null bones do nothing.
void Apply(Transform* upper, Transform* mid, Transform* end, const Vector3& target,
           const Quaternion& targetRotation, float positionWeight, float rotationWeight,
           const Vector3* bendHint, const Vector3& fallbackBend = Vec3::forward);
}  // namespace TwoBoneIK
