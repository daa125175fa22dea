#pragma once
// Look of the outline drawn round highlighted props (the hunter phase outlines every real prop
// like the hidden bots). The outline effect reads it; see-through is chosen by the caller.
#include "engine/core/Math.h"

class HighlightProfile {
public:
    Color outlineColor = Color(1.f, 0.82f, 0.25f, 1.f);
    float outlineWidth = 4.f;  // pixels at the reference resolution
};
