#pragma once
// Area types of the navigation mesh and the masks that pick them. Bit i of an area mask stands
// for area i, so mask 1 is plain walkable ground and AllAreas takes every area, jumps included.
#include <cstdint>

enum class NavArea : uint8_t {
    Walkable = 0,
    NotWalkable = 1,  // solid for clearance, never part of the mesh
    Jump = 2,         // the default area of off-mesh links (trampolines)
};

struct NavAreas {
    static constexpr int kCount = 16;  // areas 0..15: Detour filters carry 16 flag bits
    static constexpr int AllAreas = -1;
    static constexpr int Mask(NavArea area) { return 1 << static_cast<int>(area); }
};
