#pragma once
// Look of the outline drawn round highlighted props (the hunter phase outlines every real prop
// like the hidden bots). The outline effect reads it; see-through is chosen by the caller.
#include "engine/core/Math.h"

class HighlightProfile {
public:
    // The outline is a hull around the model, so its width is drawn in metres: a pixel at the
    // reference resolution is taken as what it covers at the distance a prop is usually seen.
    static constexpr float kMetresPerPixel = 0.0075f;

    Color outlineColor = Color(1.f, 0.82f, 0.25f, 1.f);
    float outlineWidth = 4.f;  // pixels at the reference resolution

    float OutlineWidthMetres() const { return outlineWidth * kMetresPerPixel; }
};
