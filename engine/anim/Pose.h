#pragma once
// The pose an Animator computes each frame for a primitive humanoid: per body part, a rotation
// and an offset to put on top of the part's rest pose (local to the part's parent; degrees were
// already turned into a quaternion, offsets are metres). A CharacterRig writes it to the model.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

enum class BodyPart : int32_t { Head = 0, Torso = 1, ArmL = 2, ArmR = 3, LegL = 4, LegR = 5 };
constexpr int kBodyPartCount = 6;

std::string_view ToString(BodyPart part);  // "Head", "ArmL", ...

struct PartPose {
    Quat rotation = Quaternion::identity;
    Vec3 offset{0.f};
};

struct Pose {
    std::array<PartPose, kBodyPartCount> parts{};

    PartPose& operator[](BodyPart part) { return parts[static_cast<size_t>(part)]; }
    const PartPose& operator[](BodyPart part) const { return parts[static_cast<size_t>(part)]; }

    // From a (t = 0) to b (t = 1), part by part; t is clamped.
    static Pose Blend(const Pose& a, const Pose& b, float t);
};
