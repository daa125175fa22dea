/*
 * Computes a humanoid pose from a motion and a normalised time with closed-form curves. Evaluate
 * clamps the time and hands it to one function per motion, which starts from a default Pose and
 * sets the parts it moves. Smooth, Bump, Curve and plain sines turn time into weights or degrees,
 * and Rotate writes the angles. No state survives a call, so equal inputs give equal poses.
 * Conversion between motions and text is separate and rests on one name table.
 */
#include "engine/anim/ProceduralPose.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// ToString and ParsePoseMotion both scan this table, so a new motion needs a row here as well as a
// case in Evaluate. With the size raised but a row left out, the spare pair would be None with an
// empty name, and "" would parse as None.
constexpr std::array<std::pair<PoseMotion, std::string_view>, 11> kNames = {{
    {PoseMotion::None, "none"},
    {PoseMotion::Idle, "idle"},
    {PoseMotion::Run, "run"},
    {PoseMotion::JumpStart, "jumpStart"},
    {PoseMotion::JumpEnd, "jumpEnd"},
    {PoseMotion::Take, "take"},
    {PoseMotion::Eat, "eat"},
    {PoseMotion::Throw, "throw"},
    {PoseMotion::Caught, "caught"},
    {PoseMotion::Disappointed, "disappointed"},
    {PoseMotion::Victory, "victory"},
}};

constexpr float kTau = 2.f * Mathf::PI;

// Cubic ease with zero slope at both ends: 0.25 gives 0.15625, 0.5 gives 0.5. The clamp lets
// callers pass a ratio outside [0, 1], as JumpStart does before t = 0.4.
float Smooth(float x) {
    x = Mathf::Clamp01(x);
    return x * x * (3.f - 2.f * x);
}

// 0 -> 1 -> 0 over the pass, easing at both ends.
float Bump(float t) { return std::sin(Mathf::PI * Mathf::Clamp01(t)); }

// The time is normalised like the pass; the value is in the caller's unit, a 0 to 1 weight in Eat
// but degrees in Throw.
struct Key {
    float t;
    float value;
};
// Piecewise curve through keys sorted by time, eased between neighbours.
float Curve(float t, std::initializer_list<Key> keys) {
    // The first key is read unconditionally, so the list must not be empty.
    const Key* prev = keys.begin();
    if (t <= prev->t) return prev->value;
    for (const Key* k = keys.begin() + 1; k != keys.end(); ++k) {
        // Here t is past prev->t, so the divisor is positive even if two keys share a time.
        // Throw's arm at t = 0.375 is halfway from 70 to -120 and gives -25.
        if (t <= k->t)
            return prev->value + (k->value - prev->value) * Smooth((t - prev->t) / (k->t - prev->t));
        prev = k;
    }
    // Past the last key its value holds: JumpStart's crouch stays 0 after 0.6.
    return prev->value;
}

// Replaces the part's whole rotation, so a second call for the same part discards the first; pass
// all three angles together. The offset is left alone.
void Rotate(Pose& pose, BodyPart part, float x, float y, float z) {
    pose[part].rotation = Quaternion::Euler(x, y, z);
}

// Rotating an arm about its local z swings it sideways: the left arm outwards is negative.
Pose Idle(float t) {
    Pose pose;
    // A whole sine cycle is 0 at both ends of the pass, so a repeated pass joins without a jump.
    const float breath = std::sin(kTau * t);
    pose[BodyPart::Torso].offset = {0.f, 0.01f * breath, 0.f};
    Rotate(pose, BodyPart::ArmL, 0.f, 0.f, -4.f - 2.f * breath);
    Rotate(pose, BodyPart::ArmR, 0.f, 0.f, 4.f + 2.f * breath);
    Rotate(pose, BodyPart::Head, 2.f * breath, 0.f, 0.f);
    return pose;
}

// A negative x angle swings a limb forwards.
Pose Run(float t) {
    Pose pose;
    const float swing = std::sin(kTau * t);  // +1 at 0.25: left leg fully forward, foot down
    Rotate(pose, BodyPart::LegL, -35.f * swing, 0.f, 0.f);
    Rotate(pose, BodyPart::LegR, 35.f * swing, 0.f, 0.f);
    // Each arm swings against the leg on its own side: at t = 0.25 the left leg is at -35
    // (forwards) and the left arm at 30 (backwards).
    Rotate(pose, BodyPart::ArmL, 30.f * swing, 0.f, -6.f);
    Rotate(pose, BodyPart::ArmR, -30.f * swing, 0.f, 6.f);
    Rotate(pose, BodyPart::Torso, 8.f, 4.f * swing, 0.f);
    Rotate(pose, BodyPart::Head, -6.f, -4.f * swing, 0.f);
    // Lowest when a foot is down, highest mid-stride.
    pose[BodyPart::Torso].offset = {0.f, 0.05f * std::abs(std::cos(kTau * t)), 0.f};
    return pose;
}

Pose JumpStart(float t) {
    Pose pose;
    const float crouch = Curve(t, {{0.f, 0.f}, {0.35f, 1.f}, {0.6f, 0.f}});
    // The tuck starts at 0.4, before the crouch has faded at 0.6, so the two blend. At t = 1 only
    // the tuck is left.
    const float tuck = Smooth((t - 0.4f) / 0.6f);
    pose[BodyPart::Torso].offset = {0.f, -0.12f * crouch, 0.f};
    Rotate(pose, BodyPart::Torso, 15.f * crouch, 0.f, 0.f);
    Rotate(pose, BodyPart::LegL, -25.f * crouch - 60.f * tuck, 0.f, 0.f);
    Rotate(pose, BodyPart::LegR, -25.f * crouch - 55.f * tuck, 0.f, 0.f);
    Rotate(pose, BodyPart::ArmL, 30.f * crouch, 0.f, -110.f * tuck);
    Rotate(pose, BodyPart::ArmR, 30.f * crouch, 0.f, 110.f * tuck);
    return pose;
}

Pose JumpEnd(float t) {
    Pose pose;
    // Starts at 1 with no squash, which is exactly the pose JumpStart ends in; change the 60, 55
    // and 110 degree figures in both functions together. The tuck is gone at 0.4, just when the
    // squash peaks.
    const float tuck = 1.f - Smooth(t / 0.4f);
    const float squash = Curve(t, {{0.f, 0.f}, {0.4f, 1.f}, {1.f, 0.f}});
    pose[BodyPart::Torso].offset = {0.f, -0.1f * squash, 0.f};
    Rotate(pose, BodyPart::Torso, 12.f * squash, 0.f, 0.f);
    Rotate(pose, BodyPart::LegL, -60.f * tuck - 20.f * squash, 0.f, 0.f);
    Rotate(pose, BodyPart::LegR, -55.f * tuck - 20.f * squash, 0.f, 0.f);
    Rotate(pose, BodyPart::ArmL, 0.f, 0.f, -110.f * tuck - 25.f * squash);
    Rotate(pose, BodyPart::ArmR, 0.f, 0.f, 110.f * tuck + 25.f * squash);
    return pose;
}

Pose Take(float t) {
    Pose pose;
    const float reach = Bump(t);
    Rotate(pose, BodyPart::ArmR, -85.f * reach, 0.f, 0.f);
    Rotate(pose, BodyPart::ArmL, -35.f * reach, 0.f, 0.f);
    Rotate(pose, BodyPart::Torso, 20.f * reach, 0.f, 0.f);
    return pose;
}

Pose Eat(float t) {
    Pose pose;
    // Hands stay up from 0.2 to 0.8, since easing between two equal keys gives a constant.
    const float raise = Curve(t, {{0.f, 0.f}, {0.2f, 1.f}, {0.8f, 1.f}, {1.f, 0.f}});
    Rotate(pose, BodyPart::ArmL, -120.f * raise, 0.f, 20.f * raise);
    Rotate(pose, BodyPart::ArmR, -120.f * raise, 0.f, -20.f * raise);
    // Four nods per pass, scaled by raise so that the head is at rest whenever the hands are down.
    Rotate(pose, BodyPart::Head, 10.f * raise * std::sin(4.f * kTau * t), 0.f, 0.f);
    return pose;
}

Pose Throw(float t) {
    Pose pose;
    // These keys are degrees, not weights: 70 winds the arm back and -120 swings it forwards.
    const float arm = Curve(t, {{0.f, 0.f}, {0.3f, 70.f}, {0.45f, -120.f}, {0.7f, -60.f}, {1.f, 0.f}});
    const float twist = Curve(t, {{0.f, 0.f}, {0.3f, -25.f}, {0.45f, 20.f}, {1.f, 0.f}});
    Rotate(pose, BodyPart::ArmR, arm, 0.f, 0.f);
    // The left arm counters at 30 percent: -21 degrees when the right is at 70.
    Rotate(pose, BodyPart::ArmL, -0.3f * arm, 0.f, 0.f);
    Rotate(pose, BodyPart::Torso, 0.f, twist, 0.f);
    return pose;
}

Pose Caught(float t) {
    Pose pose;
    const float flail = std::sin(2.f * kTau * t);
    // Both arms add the swing with the same sign, so they sway to one side together instead of
    // mirroring: at flail = 1 they stand at -115 and 165.
    Rotate(pose, BodyPart::ArmL, 0.f, 0.f, -140.f + 25.f * flail);
    Rotate(pose, BodyPart::ArmR, 0.f, 0.f, 140.f + 25.f * flail);
    Rotate(pose, BodyPart::LegL, -20.f * flail, 0.f, 0.f);
    Rotate(pose, BodyPart::LegR, 20.f * flail, 0.f, 0.f);
    Rotate(pose, BodyPart::Head, -15.f, 10.f * flail, 0.f);
    return pose;
}

Pose Disappointed(float t) {
    Pose pose;
    // The slump also scales the head shake, so the pass begins and ends in the rest pose.
    const float slump = Curve(t, {{0.f, 0.f}, {0.2f, 1.f}, {0.85f, 1.f}, {1.f, 0.f}});
    Rotate(pose, BodyPart::Torso, 15.f * slump, 0.f, 0.f);
    Rotate(pose, BodyPart::Head, 30.f * slump, 15.f * slump * std::sin(2.f * kTau * t), 0.f);
    Rotate(pose, BodyPart::ArmL, 10.f * slump, 0.f, 0.f);
    Rotate(pose, BodyPart::ArmR, 10.f * slump, 0.f, 0.f);
    pose[BodyPart::Torso].offset = {0.f, -0.03f * slump, 0.f};
    return pose;
}

Pose Victory(float t) {
    Pose pose;
    const float wave = std::sin(2.f * kTau * t);
    Rotate(pose, BodyPart::ArmL, 0.f, 0.f, -150.f + 15.f * wave);
    Rotate(pose, BodyPart::ArmR, 0.f, 0.f, 150.f + 15.f * wave);
    Rotate(pose, BodyPart::Head, -10.f, 0.f, 0.f);
    // The absolute value turns one sine cycle into two bounces, peaking at 0.25 and 0.75.
    pose[BodyPart::Torso].offset = {0.f, 0.1f * std::abs(std::sin(kTau * t)), 0.f};
    return pose;
}

}  // namespace

std::string ToString(PoseMotion motion) {
    for (const auto& [value, name] : kNames)
        if (value == motion) return std::string(name);
    // A value without a row prints as its number, which ParsePoseMotion does not read back.
    return std::to_string(static_cast<int32_t>(motion));
}

// The match is exact and case-sensitive: "jumpStart" is found, "JumpStart" gives nullopt.
std::optional<PoseMotion> ParsePoseMotion(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

Pose ProceduralPose::Evaluate(PoseMotion motion, float t) {
    // Times outside the pass hold its first or last pose; wrapping a looping motion is up to the
    // caller.
    t = Mathf::Clamp01(t);
    switch (motion) {
        case PoseMotion::None:
            return {};
        case PoseMotion::Idle:
            return Idle(t);
        case PoseMotion::Run:
            return Run(t);
        case PoseMotion::JumpStart:
            return JumpStart(t);
        case PoseMotion::JumpEnd:
            return JumpEnd(t);
        case PoseMotion::Take:
            return Take(t);
        case PoseMotion::Eat:
            return Eat(t);
        case PoseMotion::Throw:
            return Throw(t);
        case PoseMotion::Caught:
            return Caught(t);
        case PoseMotion::Disappointed:
            return Disappointed(t);
        case PoseMotion::Victory:
            return Victory(t);
    }
    // Reached only by a number cast to PoseMotion that names no member; it gets the rest pose.
    return {};
}
