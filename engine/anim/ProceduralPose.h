#pragma once
// The motions a state can put on a primitive humanoid, computed from the state's normalised time
// instead of read from keyframes: a state names one in its "pose" member. Conventions of the
// model: arms and legs hang along -y from their pivots (shoulders, hips), the character looks
// along +z; angles below are degrees about the part's local axes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Pose.h"

enum class PoseMotion : int32_t {
    None = 0,          // the rest pose
    Idle = 1,          // breathing (one breath per pass)
    Run = 2,           // one stride per pass: left foot down at 0.25, right at 0.75
    JumpStart = 3,     // crouch, then tuck legs and lift arms; holds at the end
    JumpEnd = 4,       // untuck and absorb the landing
    Take = 5,          // right arm reaches forward and back
    Eat = 6,           // both hands to the mouth, head chewing
    Throw = 7,         // right arm winds back, releases forward at 0.4, recovers
    Caught = 8,        // arms flailing overhead, legs kicking (loops)
    Disappointed = 9,  // head down, shoulders slumped, a slow head shake
    Victory = 10,      // both arms raised and waving, bouncing (loops)
};

std::string ToString(PoseMotion motion);  // "run", "jumpStart", ...
std::optional<PoseMotion> ParsePoseMotion(std::string_view name);

class ProceduralPose {
public:
    // `t` is the state's normalised time within the pass: [0, 1].
    static Pose Evaluate(PoseMotion motion, float t);
};
