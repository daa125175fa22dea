/*
 * Appends quads and ribbons to a FlatMesh that the caller owns, so many effects can share one
 * vertex and index list. Shadow discs and particles both reduce to AddBillboard and differ only in
 * the axes, size and colour they pass. Ribbons build their own strip, with two vertices for each
 * point. Nothing here clears the mesh, so the caller must do that before starting afresh.
 */
#include "engine/render/FxGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleBurst.h"

namespace {
constexpr float kParallel = 1e-6f;  // a side shorter than this: the line runs at the eye
}  // namespace

void FxGeometry::AddBillboard(FlatMesh& mesh, const Vec3& centre, const Vec3& right, const Vec3& up,
                              const Color& colour) {
    // Taken before any vertex is pushed, because the indices must count from where this quad
    // starts in the shared mesh.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const Vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                             centre - right + up};
    const Vec2 uvs[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    for (int i = 0; i < 4; ++i) {
        FlatVertex v{{corners[i].x, corners[i].y, corners[i].z}, {uvs[i].x, uvs[i].y}, {}};
        PackColour(v.colour, colour);
        mesh.vertices.push_back(v);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Bounds FxGeometry::ShadowBounds(const BlobShadowPlacement& shadow) {
    // Must use the same spread as AddShadowDisc, or culling would work on a different size from
    // the one drawn: a radius of 0.5 becomes 0.575.
    const float radius = shadow.radius * kShadowSpread;
    Bounds disc;
    disc.Encapsulate(shadow.centre - Vec3(radius));
    disc.Encapsulate(shadow.centre + Vec3(radius));
    return disc;
}

void FxGeometry::AddShadowDisc(FlatMesh& mesh, const BlobShadowPlacement& shadow, const Color& colour) {
    const float radius = shadow.radius * kShadowSpread;
    // Two directions across the surface; any pair will do for a round disc.
    const Vec3 across = std::abs(shadow.normal.z) < 0.9f ? Vector3::forward : Vector3::right;
    // The helper axis switches when the normal is close to z, since the cross product of
    // near-parallel vectors shrinks towards zero and cannot be normalised reliably.
    const Vec3 right = glm::normalize(glm::cross(shadow.normal, across));
    // Already of unit length, as right and a unit normal are perpendicular.
    const Vec3 up = glm::cross(right, shadow.normal);
    Color faded = colour;
    faded.w *= shadow.alpha;
    AddBillboard(mesh, shadow.centre + shadow.normal * kShadowLift, right * radius, up * radius, faded);
}

void FxGeometry::AddParticles(FlatMesh& mesh, const ParticleBurst& burst, const Vec3& cameraRight,
                              const Vec3& cameraUp) {
    for (const ParticleBurst::Particle& p : burst.particles()) {
        // AddBillboard takes half extents, so the particle's full size is halved.
        const float half = ParticleBurst::CurrentSize(p) * 0.5f;
        AddBillboard(mesh, p.position, cameraRight * half, cameraUp * half, ParticleBurst::CurrentColour(p));
    }
}

void FxGeometry::AddRibbon(FlatMesh& mesh, const std::vector<Vec3>& points, float width,
                           const Color& startColour, const Color& endColour, const Vec3& eye,
                           const Vec2& whiteUv) {
    // This also keeps last at 1 or more, which the division for t below relies on.
    if (points.size() < 2) return;
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < points.size(); ++i) {
        // Along the line through the neighbours, so a bend is mitred rather than kinked.
        const Vec3 tangent = glm::normalize(points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0]);
        // Perpendicular to both the line and the direction to the eye, which turns the strip's
        // flat side to the viewer.
        Vec3 side = glm::cross(tangent, eye - points[i]);
        side = glm::length(side) > kParallel ? glm::normalize(side) * (width * 0.5f) : Vec3(0.f);
        // Goes by index and not by distance: the third of five points gets 0.5 however unevenly
        // they are spaced.
        const float t = static_cast<float>(i) / static_cast<float>(last);
        const Color c = glm::mix(startColour, endColour, t);
        for (float sign : {-1.f, 1.f}) {
            const Vec3 p = points[i] + side * sign;
            FlatVertex v{{p.x, p.y, p.z}, {whiteUv.x, whiteUv.y}, {}};
            PackColour(v.colour, c);
            mesh.vertices.push_back(v);
        }
        if (i < last) {
            // Point i owns vertices k and k + 1, the next point k + 2 and k + 3. With base 10 and
            // i = 2, the triangles are 14, 15, 17 and 14, 17, 16.
            const auto k = base + static_cast<uint32_t>(i) * 2;
            mesh.indices.insert(mesh.indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
        }
    }
}
