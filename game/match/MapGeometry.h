#pragma once
// The solid shapes a map's pieces stand for, made from what the designer wrote: a wall's parts
// around its openings, the steps (or the ramp) of a flight of stairs, a floor's slab, a block's
// bounds. The reader calls these once a piece has read cleanly; the builder, the layout checks
// and the navigation mesh all work from the boxes made here.
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/match/MapData.h"

class MapGeometry {
public:
    static constexpr float kRampThickness = 0.15f;  // metres of slab under a smooth ramp

    // A floor's slab (hanging below its top) or a block's bounds; nothing for decor.
    static void AddShapeSolids(MapPiece& piece);
    // The wall's segments around its openings, which must lie within it and apart.
    static void AddWallSolids(MapPiece& wall);
    // Poses the stairs along from -> to and makes their steps (solid and seen) or, with no
    // steps, one tilted slab whose top runs from `from` to `to`. `to` must lie higher and at
    // least a little away across.
    static void AddStairs(MapPiece& stairs);
    // What the floors cover, as (min, max); zero when there is no floor.
    static std::pair<Vec3, Vec3> FloorBounds(const std::vector<MapPiece>& geometry);

    // The wall's solid parts around its openings, in its own frame: (centre, size) pairs.
    static std::vector<std::pair<Vec3, Vec3>> WallSegments(const MapPiece& wall);
};
