#pragma once
// Where a renderer's blob shadow lies this frame. With a physics world running, on the first
// surface straight below the object's origin (a ray cast down from just above it, past the
// object's own colliders and through triggers), lying flat on that surface and fading as the
// object rises above it; otherwise at the height of the object's origin, as if it stood on the
// ground. A character under a table shadows the floor under the table, not the table top.
#include <optional>

#include "engine/core/Math.h"

class MeshRenderer;

struct BlobShadowPlacement {
    Vec3 centre{0.f};            // world, metres, on the surface
    Vec3 normal{0.f, 1.f, 0.f};  // of the surface, unit
    float radius = 0.f;          // metres
    float alpha = 1.f;           // [0, 1] of the shadow colour's own alpha, the renderer's alpha included
};

class BlobShadow {
public:
    static constexpr float kFadeHeight = 2.5f;  // metres above the surface where the shadow is gone
    static constexpr float kProbeLift = 0.1f;   // the ray starts this far above the origin
    static constexpr float kMaxDrop = 30.f;     // metres searched below the origin

    // Nothing when the renderer casts no shadow (radius 0) or it has faded out entirely.
    // Costs one raycast when a physics world exists (~2 us).
    static std::optional<BlobShadowPlacement> Place(const MeshRenderer& renderer);
};
