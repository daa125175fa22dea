#pragma once
// A text that follows a world point on screen (sandbox galleries name their exhibits with it).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WorldLabel : public Component {
public:
    std::string text;
    Vec3 offset{0.f};       // metres from the object's position
    float fontSize = 22.f;  // pixels at a 1080-pixel-wide screen; scaled with the screen
    Color colour{0.22f, 0.2f, 0.32f, 1.f};

    void LateUpdate() override;
};
