#pragma once
// Vector and rotation vocabulary of the engine. Axes as a component engine has them: x right,
// y up, z forward (left-handed), metres and degrees. Euler angles apply z, then x, then y.
// The maths is plain glm; only the renderer converts to OpenGL's right-handed clip space.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <cstdint>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Epsilon = 1e-6f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float current, float target, float maxDelta);
    static bool Approximately(float a, float b);
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.f, length);
    }
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);  // shortest signed difference in degrees
    static float LerpAngle(float a, float b, float t);
    // Nearest integer, halves to the even neighbour (as the engine's RoundToInt).
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static float Round(float v) { return std::nearbyint(v); }
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = 1e30f);
};

struct Vector3 {
    static constexpr Vec3 zero{0.f, 0.f, 0.f};
    static constexpr Vec3 one{1.f, 1.f, 1.f};
    static constexpr Vec3 up{0.f, 1.f, 0.f};
    static constexpr Vec3 down{0.f, -1.f, 0.f};
    static constexpr Vec3 right{1.f, 0.f, 0.f};
    static constexpr Vec3 left{-1.f, 0.f, 0.f};
    static constexpr Vec3 forward{0.f, 0.f, 1.f};
    static constexpr Vec3 back{0.f, 0.f, -1.f};

    static float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
    static Vec3 Normalized(const Vec3& v);  // zero stays zero
    static Vec3 ClampMagnitude(const Vec3& v, float maxLength);
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
    static float Angle(const Vec3& from, const Vec3& to);  // degrees, [0, 180]
    static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
};

struct Quaternion {
    static constexpr Quat identity{1.f, 0.f, 0.f, 0.f};  // glm order: w, x, y, z

    static Quat Euler(const Vec3& degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
    static Vec3 ToEuler(const Quat& q);  // each angle in [0, 360)
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Looks along forward with up as close to `up` as it can; identity for a zero forward.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vector3::up);
    static float Angle(const Quat& a, const Quat& b);  // degrees
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
};

struct Colors {
    static Color FromHex(uint32_t rgb, float alpha = 1.f);  // 0xRRGGBB
    static constexpr Color white{1.f, 1.f, 1.f, 1.f};
    static constexpr Color black{0.f, 0.f, 0.f, 1.f};
    static constexpr Color clear{0.f, 0.f, 0.f, 0.f};
};
