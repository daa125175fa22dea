#pragma once
// How the game camera goes from one rig to the next: a curve and a duration. A duration of 0
// (or the Cut style) switches at once.
#include <cstdint>
#include <string>

enum class CameraBlendStyle : int32_t {
    Cut = 0,
    EaseInOut = 1,  // slow start, slow end
    EaseIn = 2,     // slow start
    EaseOut = 3,    // slow end
    HardIn = 4,     // very slow start
    HardOut = 5,    // very slow end
    Linear = 6,
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.f;  // seconds, of the time the brain runs on

    bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0.f; }
    // Weight of the incoming rig after `elapsed` seconds: 0 at the start, 1 from `time` on.
    float Weight(float elapsed) const;
};

// A blend for one pair of rigs, named by their objects' names. kAnyCamera matches every rig.
struct CameraCustomBlend {
    static constexpr const char* kAnyCamera = "**ANY CAMERA**";
    std::string from = kAnyCamera;
    std::string to = kAnyCamera;
    CameraBlendDefinition blend;
};
