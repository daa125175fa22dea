#pragma once
// The flat geometry of the world's effects, built on the CPU each frame and drawn by the
// renderer in the flat shader: blob shadows as discs lying on their surface, particles as
// camera-facing dots, lines as camera-facing ribbons. Quads carry [-1, 1] coordinates across them
// for the shader's soft-disc mode; ribbons carry the atlas's white texel.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Model.h"
#include "engine/render/RenderVertex.h"

class ParticleBurst;

struct FlatMesh {
    std::vector<FlatVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

class FxGeometry {
public:
    static constexpr float kShadowSpread = 1.15f;  // a disc reaches this far past the shadow's radius
    static constexpr float kShadowLift = 0.012f;   // metres above its surface, clear of the floor's depth

    // A quad of four corners centre -/+ right -/+ up (half sizes), two triangles.
    static void AddBillboard(FlatMesh& mesh, const Vec3& centre, const Vec3& right, const Vec3& up,
                             const Color& colour);
    // The world box a shadow's disc can cover, for culling before it is built.
    static Bounds ShadowBounds(const BlobShadowPlacement& shadow);
    // A disc lying on the shadow's surface, in `colour` with the shadow's fade on its alpha.
    static void AddShadowDisc(FlatMesh& mesh, const BlobShadowPlacement& shadow, const Color& colour);
    // Each live particle of the burst as a dot facing the camera (its right and up).
    static void AddParticles(FlatMesh& mesh, const ParticleBurst& burst, const Vec3& cameraRight,
                             const Vec3& cameraUp);
    // A strip `width` wide through the points, turned to face `eye` along its length, fading from
    // startColour to endColour. Fewer than two points add nothing; where the line runs straight at
    // the eye the strip has no width there.
    static void AddRibbon(FlatMesh& mesh, const std::vector<Vec3>& points, float width,
                          const Color& startColour, const Color& endColour, const Vec3& eye,
                          const Vec2& whiteUv);
};
