/*
 * Implements the scalar, vector, quaternion and colour helpers that are too long to sit inline in
 * the header. The functions keep no state; SmoothDamp's velocity belongs to the caller.
 * Interpolation factors are clamped to 0..1, and degenerate vectors get a fixed fallback before
 * any division. The public angle functions use degrees, while Vec3::RotateTowards takes radians.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace Mathf {
// Floor rounds down, so negative input wraps upward: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp absorbs rounding error at the ends.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of e^-x, the spring's decay over this step.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target caps the speed; the working target moves closer, so
    // originalTo keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side. Output then snaps to it
    // and velocity becomes zero, which prevents oscillation.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}
}  // namespace Mathf

namespace Vec3 {
Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float m = glm::length(d);
    // The zero test matters when maxDelta is negative, as the first test then fails and d / m
    // would divide by zero.
    if (m <= maxDelta || m == 0.f) return target;
    return cur + d / m * maxDelta;
}
// Dividing by the squared length lets n have any length: (1, 2, 3) with n = (0, 2, 0) gives (1, 0,
// 3). A zero n leaves v unchanged, while Project returns zero, so the two still add up to v.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = glm::dot(n, n);
    if (sq < Mathf::Epsilon) return v;
    return v - n * (glm::dot(v, n) / sq);
}
Vector3 Project(const Vector3& v, const Vector3& n) {
    float sq = glm::dot(n, n);
    if (sq < Mathf::Epsilon) return Vector3(0);
    return n * (glm::dot(v, n) / sq);
}
float Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float c = Mathf::Clamp(glm::dot(a, b) / denom, -1.f, 1.f);
    return std::acos(c) * Mathf::Rad2Deg;
}
// Only the side axis points to matters, not its length. From forward to right around up is +90.
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float ang = Angle(a, b);
    float s = glm::dot(axis, glm::cross(a, b));
    return s < 0 ? -ang : ang;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength && m > 0 ? v / m * maxLength : v;
}
Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
// Turns the direction at a constant rate and blends the length linearly: halfway from (2, 0, 0) to
// (0, 0, 4) has length 3 at 45 degrees.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float ang = std::acos(Mathf::Clamp(glm::dot(na, nb), -1.f, 1.f));
    Vector3 dir;
    if (ang < 1e-5f) {
        dir = na;
    } else {
        Vector3 axis = glm::cross(na, nb);
        // Opposite vectors have no cross product to turn around, so a perpendicular axis is
        // chosen, avoiding right when na nearly lies along it.
        if (glm::length(axis) < 1e-6f) axis = glm::cross(na, std::fabs(na.x) < 0.9f ? right : up);
        dir = glm::angleAxis(ang * t, glm::normalize(axis)) * na;
    }
    return dir * (la + (lb - la) * t);
}
// Direction and length advance separately, each with its own limit.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians,
                      float maxMagnitudeDelta) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float ang = std::acos(Mathf::Clamp(glm::dot(current / lc, target / lt), -1.f, 1.f));
    float t = ang > 0 ? std::min(1.f, maxRadians / ang) : 1.f;
    Vector3 dir = Normalized(Slerp(current / lc, target / lt, t));
    return dir * Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
}
std::string ToString(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalized(axis);
    if (n == Vector3(0)) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}
Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
static float Wrap360(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // Adding 360 to a tiny negative value can round to exactly 360, which must read as 0.
    if (d >= 360.f) d -= 360.f;
    return d;
}
Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
    // M = Ry * Rx * Rz; the forward column gives pitch and yaw, row 1 gives roll.
    float sx = -m[2][1];
    sx = Mathf::Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        z = 0.f;
        // Near 90 degrees of pitch the forward column's x and z vanish, so yaw is read from the
        // right column instead.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalized(forward);
    if (f == Vector3(0)) return identity;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up parallel to forward: pick any perpendicular right.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3::up : Vec3::forward, f);
    }
    r = glm::normalize(r);
    // Recomputed from f and r because the given up need not be perpendicular to forward.
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b takes the shorter way round.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                     a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    // Rotations less than about 0.16 degrees apart count as equal. RotateTowards relies on this
    // exact zero to snap to its goal and avoid dividing by a zero angle.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float ang = Angle(from, to);
    if (ang == 0.f) return to;
    return Slerp(from, to, std::min(1.f, maxDegrees / ang));
}
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (a == Vector3(0) || b == Vector3(0)) return identity;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return identity;
    // Opposite directions would make the general formula below a zero quaternion, so this uses a
    // half turn about a perpendicular axis.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec3::right, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    Vector3 axis = glm::cross(a, b);
    // Normalizing (1 + cos, cross) yields the half-angle quaternion without trigonometry; at 90
    // degrees w is 1 / sqrt(2).
    return glm::normalize(Quaternion(1.f + d, axis.x, axis.y, axis.z));
}
Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
}  // namespace Quat

// Alpha is blended like the other channels, without premultiplying.
Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
