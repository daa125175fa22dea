#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera (aim lines, paths, trails).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LineRenderer : public Component {
public:
    std::vector<Vec3> points;  // world space, or the object's space when useWorldSpace is false
    bool useWorldSpace = true;
    bool loop = false;    // joins the last point back to the first
    float width = 0.08f;  // metres
    Color startColor{1.f};
    Color endColor{1.f};

    // Points in world space, whichever space they were given in.
    std::vector<Vec3> WorldPoints() const;
};
