/*
 * Implements the scalar, vector, rotation and colour helpers on top of glm. Callers pass and
 * receive angles in degrees; radians appear only inside. Rotation builders normalise their
 * direction vectors through Vector3::Normalized, and several functions answer degenerate input,
 * such as zero-length vectors, with a fixed fallback.
 */
#include "engine/core/Math.h"

#include <algorithm>

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target within the last step prevents overshooting it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance is relative for large values and never below 8e-6: at 100 it is 1e-4.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}

// Folds a ramp of twice the length into a triangle wave: with length 3, t = 4 gives 3 - |4 - 3| =
// 2.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

// From 350 to 10, Repeat(-340, 360) gives 20. From 10 to 350 it gives 340, which becomes -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// The velocity is state kept by the caller: pass the same variable on every step.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // Critically damped spring (the usual closed-form approximation).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to cover also limits the speed; target is then shifted to match, which
    // is why originalTo was saved.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step crossed the real target. Output snaps to it, which makes the velocity
    // below 0.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

Vec3 Vector3::Normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.f);
}

Vec3 Vector3::ClampMagnitude(const Vec3& v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength && len > 0.f ? v * (maxLength / len) : v;
}

Vec3 Vector3::MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails and the division
    // below would be by zero.
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d / dist * maxDelta;
}

Vec3 Vector3::ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * (glm::dot(v, normal) / sq);
}

float Vector3::Angle(const Vec3& from, const Vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

// Around up, forward to right is +90, because their cross product points along up.
float Vector3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float angle = Angle(from, to);
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0.f ? -1.f : 1.f;
    return angle * sign;
}

Quat Quaternion::AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Vector3::Normalized(axis));
}

Quat Quaternion::Euler(const Vec3& d) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(d.y, Vector3::up) * AngleAxis(d.x, Vector3::right) * AngleAxis(d.z, Vector3::forward);
}

// Reads the angles from the matrix of qy * qx * qz, whose row 1, column 2 holds -sin x. Since asin
// answers -90 to 90, the result may differ from the angles first set while describing the same
// rotation.
Vec3 Quaternion::ToEuler(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    const float sx = Mathf::Clamp(-at(1, 2), -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: fold the roll into the yaw
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.f;
    }
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.f);
        if (deg < 0.f) deg += 360.f;
        // A tiny negative angle would otherwise read as almost 360.
        if (deg >= 359.9999f) deg = 0.f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat Quaternion::LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Vector3::Normalized(forward);
    if (glm::dot(f, f) < 1e-10f) return identity;
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward leaves no right axis, so world up replaces it, or world forward
    // when f is itself nearly vertical.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3::up : Vector3::forward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Quaternion::Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is ignored.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    // Differences below about 0.16 degrees read as 0, and RotateTowards then returns its goal.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quat Quaternion::Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

Quat Quaternion::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quat Quaternion::FromToRotation(const Vec3& from, const Vec3& to) {
    return glm::rotation(Vector3::Normalized(from), Vector3::Normalized(to));
}

// 0xFF8000 gives red 1, green 128 / 255 = 0.502 and blue 0.
Color Colors::FromHex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}
