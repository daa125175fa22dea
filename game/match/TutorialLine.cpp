/*
 * Rebuilds the guide line on each update from the path points followed by the player's lifted
 * position, and smooths the result into the line renderer. ShowTutorial attaches the player that
 * Update needs; HideTutorial detaches it.
 */
#include "game/match/TutorialLine.h"

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "game/characters/PlayerMovement.h"

namespace {
// Hermite curve through values at times 0..n-1 with tangents averaged from the neighbours (the
// one neighbour at the ends).
float Tangent(const std::vector<Vec3>& p, size_t i, int axis) {
    if (p.size() < 2) return 0.f;
    if (i == 0) return p[1][axis] - p[0][axis];
    if (i + 1 == p.size()) return p[i][axis] - p[i - 1][axis];
    return (p[i + 1][axis] - p[i - 1][axis]) * 0.5f;
}

Vec3 CurveAt(const std::vector<Vec3>& p, size_t i, float s) {
    // The four weights blend two end values and two tangents. At s = 0 only h00 is 1 and at s = 1
    // only h01 is, so the curve meets both points exactly.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f, h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2, h11 = s3 - s2;
    Vec3 out;
    for (int axis = 0; axis < 3; ++axis)
        out[axis] = h00 * p[i][axis] + h10 * Tangent(p, i, axis) + h01 * p[i + 1][axis] +
                    h11 * Tangent(p, i + 1, axis);
    return out;
}
}  // namespace

std::vector<Vec3> TutorialLine::Smooth(const std::vector<Vec3>& points, float spacing) {
    std::vector<Vec3> out;
    for (size_t i = 0; i < points.size(); ++i) {
        out.push_back(points[i]);
        if (i + 1 == points.size()) break;
        // Points 0.35 apart at spacing 0.1 give n = 3, so two points are added, at 1/3 and 2/3.
        // The small addend keeps a ratio such as 2.99999 from dropping to 2. Below n = 2 nothing
        // is added.
        const int n = static_cast<int>(std::floor(glm::length(points[i + 1] - points[i]) / spacing + 1e-4f));
        for (int k = 1; k < n; ++k)
            out.push_back(CurveAt(points, i, static_cast<float>(k) / static_cast<float>(n)));
    }
    return out;
}

void TutorialLine::ShowTutorial(PlayerMovement* playerMovement) { _playerMovement = playerMovement; }

void TutorialLine::HideTutorial() {
    _playerMovement.Reset();
    // Update stops once the player is detached, so the last drawn points would otherwise stay.
    if (line) line->points.clear();
}

void TutorialLine::SetTextureOffsetX(float offset) { _textureOffset.x = offset; }

void TutorialLine::Update() {
    if (!_playerMovement || !line) return;
    const Vec3 player = _playerMovement->transform()->position();
    std::vector<Vec3> points;
    for (const Vec3& p : paths)
        if (!_playerMovement->isJumping || p.z < player.z - kJumpZMargin) points.push_back(p);
    points.push_back(player + Vector3::up * kPlayerLift);
    line->points = Smooth(points, kSpacing);
}
