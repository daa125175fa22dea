/*
 * Turns pieces as the designer placed them into oriented boxes, appended to each piece's own
 * `solids`. Walls are first cut into upright rectangles in the wall's own frame and then posed in
 * the world; stairs get their pose worked out from their two end points. `FloorBounds` reads boxes
 * made earlier, so it must run after the floors have theirs.
 */
#include "game/match/MapGeometry.h"

#include <algorithm>

#include "game/match/MapBox.h"

namespace {
constexpr float kNoSize = 1e-4f;  // metres; a wall part thinner than this is left out
}  // namespace

void MapGeometry::AddShapeSolids(MapPiece& piece) {
    const Quat rotation = piece.Rotation();
    if (piece.kind == MapPieceKind::Floor)
        piece.solids.push_back(MapBox::Hanging(piece.position, piece.size, rotation));
    else if (piece.kind == MapPieceKind::Block)
        piece.solids.push_back(MapBox::Placed(piece.modelMin, piece.modelMax, piece.position, rotation));
}

void MapGeometry::AddWallSolids(MapPiece& wall) {
    const Quat rotation = wall.Rotation();
    // Segments have x centred on the wall and y rising from its foot, so `wall.position` is the
    // middle of the bottom edge.
    for (const auto& [centre, size] : WallSegments(wall))
        wall.solids.push_back({wall.position + rotation * centre, size * 0.5f, rotation});
}

std::vector<std::pair<Vec3, Vec3>> MapGeometry::WallSegments(const MapPiece& wall) {
    std::vector<MapOpening> openings = wall.openings;
    // The sweep below needs openings from left to right; sorting a copy leaves the wall's own list
    // in its order.
    std::sort(openings.begin(), openings.end(),
              [](const MapOpening& a, const MapOpening& b) { return a.at < b.at; });
    const float length = wall.size.x, height = wall.size.y, thickness = wall.size.z;
    std::vector<std::pair<Vec3, Vec3>> parts;
    auto add = [&](float x0, float x1, float y0, float y1) {
        // Also drops empty and reversed spans, such as the part under a door whose sill is 0.
        if (x1 - x0 > kNoSize && y1 - y0 > kNoSize)
            parts.push_back(
                {Vec3((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.f), Vec3(x1 - x0, y1 - y0, thickness)});
    };
    // A wall 6 long and 3 high with a door at 1, 2 wide and 2.1 high, gives -3..0 full height, a
    // lintel over 0..2 from 2.1 to 3, and 2..3 full height.
    float cursor = -length * 0.5f;
    for (const MapOpening& o : openings) {
        const float x0 = o.at - o.width * 0.5f, x1 = o.at + o.width * 0.5f;
        add(cursor, x0, 0.f, height);
        add(x0, x1, 0.f, o.sill);                                  // under a window
        add(x0, x1, std::min(height, o.sill + o.height), height);  // the lintel
        cursor = std::max(cursor, x1);
    }
    add(cursor, length * 0.5f, 0.f, height);
    return parts;
}

void MapGeometry::AddStairs(MapPiece& stairs) {
    Vec3 run = stairs.to - stairs.from;
    const float rise = run.y;
    run.y = 0.f;
    const float length = glm::length(run);
    const Vec3 along = run / length;
    const Quat rotation = Quaternion::LookRotation(along);
    stairs.rotation = Quaternion::ToEuler(rotation);
    stairs.position = stairs.from;
    if (stairs.steps == 0) {
        const Quat tilt = Quaternion::LookRotation(stairs.to - stairs.from);
        // Half the thickness down along the slab's own tilted up, so the top face, not the middle,
        // passes through both ends.
        const Vec3 centre = (stairs.from + stairs.to) * 0.5f - (tilt * Vector3::up) * (kRampThickness * 0.5f);
        stairs.solids.push_back(
            {centre, Vec3(stairs.width, kRampThickness, glm::length(stairs.to - stairs.from)) * 0.5f, tilt});
        return;
    }
    // Each step is a box standing on the lower floor, up to its own tread.
    const float depth = length / static_cast<float>(stairs.steps);
    for (int i = 0; i < stairs.steps; ++i) {
        // Heights grow to the full rise: 1.5 m in 5 steps gives 0.3, 0.6 and so on to 1.5.
        const float height = rise * static_cast<float>(i + 1) / static_cast<float>(stairs.steps);
        const Vec3 base = stairs.from + along * (depth * (static_cast<float>(i) + 0.5f));
        stairs.stepBoxes.push_back(MapBox::Standing(base, Vec3(stairs.width, height, depth), rotation));
    }
    stairs.solids = stairs.stepBoxes;
}

std::pair<Vec3, Vec3> MapGeometry::FloorBounds(const std::vector<MapPiece>& geometry) {
    bool first = true;
    Vec3 min(0.f), max(0.f);
    for (const MapPiece& piece : geometry) {
        if (piece.kind != MapPieceKind::Floor) continue;
        for (const MapBox& box : piece.solids) {
            // The first box replaces the zeros, which would otherwise pull the origin into the
            // bounds.
            min = first ? box.Min() : glm::min(min, box.Min());
            max = first ? box.Max() : glm::max(max, box.Max());
            first = false;
        }
    }
    return {min, max};
}
