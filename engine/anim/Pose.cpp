/*
 * Names the body parts and blends two poses; CharacterRig takes these names as its default object
 * names, so changing one changes the lookup.
 */
#include "engine/anim/Pose.h"

std::string_view ToString(BodyPart part) {
    switch (part) {
        case BodyPart::Head:
            return "Head";
        case BodyPart::Torso:
            return "Torso";
        case BodyPart::ArmL:
            return "ArmL";
        case BodyPart::ArmR:
            return "ArmR";
        case BodyPart::LegL:
            return "LegL";
        case BodyPart::LegR:
            return "LegR";
    }
    return "?";
}

Pose Pose::Blend(const Pose& a, const Pose& b, float t) {
    // After clamping, the ends return a or b unchanged: 1.7 becomes 1 and gives b. At 0.25,
    // offsets 0 and 4 mix to 1.
    t = Mathf::Clamp01(t);
    if (t <= 0.f) return a;
    if (t >= 1.f) return b;
    Pose out;
    for (size_t i = 0; i < out.parts.size(); ++i) {
        out.parts[i].rotation = Quaternion::Slerp(a.parts[i].rotation, b.parts[i].rotation, t);
        out.parts[i].offset = glm::mix(a.parts[i].offset, b.parts[i].offset, t);
    }
    return out;
}
