#pragma once
// A hand-placed connection between two points of the navigation mesh that the surface itself
// does not join: a trampoline jump, a drop from a ledge. Agents cross one by themselves.
#include "engine/core/Math.h"
#include "engine/nav/NavArea.h"

struct NavOffMeshLink {
    Vec3 start{0.f};
    Vec3 end{0.f};
    float radius = 0.5f;         // metres: how close to an end point the mesh must come for it to connect
    bool bidirectional = false;  // a trampoline only throws one way
    NavArea area = NavArea::Jump;
    float arcHeight = 1.f;  // metres an agent rises above the straight line, midway across
    float duration = 0.f;   // seconds in the air; 0: the length at twice the agent's speed, at least 0.5
};
