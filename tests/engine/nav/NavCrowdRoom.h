#pragma once
// Where the crowd tests walk, built in code with the maps' mesh settings (0.3 m agents): two
// rooms side by side, 16 m x 12 m in all (x -8..8, z -6..6), walled round.
// - The west room (x < 0) is open floor.
// - A 1 m door in the wall between the rooms, at z = 3.
// - In the east room, a 1 m wide corridor 4 m long between two blocks, along x at z = -3.
#include <memory>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

struct NavCrowdRoom {
    static constexpr float kDoorZ = 3.f;
    static constexpr float kCorridorZ = -3.f;
    static constexpr float kCorridorX0 = 2.f, kCorridorX1 = 6.f;

    static std::shared_ptr<NavMesh> Build() {
        NavMeshBuildSettings settings;
        settings.agentRadius = 0.3f;
        settings.agentHeight = 1.8f;
        settings.agentMaxClimb = 0.3f;
        NavMeshBuilder builder(settings);
        const std::vector<Vec3> floor{{-8.f, 0.f, -6.f}, {8.f, 0.f, -6.f}, {8.f, 0.f, 6.f}, {-8.f, 0.f, 6.f}};
        builder.AddTriangles(floor, std::vector<int>{0, 1, 2, 0, 2, 3});
        const float h = 1.2f;  // walls 2.4 m tall
        builder.AddBox({0.f, h, -6.1f}, {8.2f, h, 0.1f});
        builder.AddBox({0.f, h, 6.1f}, {8.2f, h, 0.1f});
        builder.AddBox({-8.1f, h, 0.f}, {0.1f, h, 6.2f});
        builder.AddBox({8.1f, h, 0.f}, {0.1f, h, 6.2f});
        // The wall between the rooms, with its door from z 2.5 to 3.5.
        builder.AddBox({0.f, h, -1.75f}, {0.07f, h, 4.25f});
        builder.AddBox({0.f, h, 4.75f}, {0.07f, h, 1.25f});
        // The corridor's sides: blocks from z -2.5 to -1 and from -5 to -3.5.
        const float mid = 0.5f * (kCorridorX0 + kCorridorX1), half = 0.5f * (kCorridorX1 - kCorridorX0);
        builder.AddBox({mid, 0.5f, -1.75f}, {half, 0.5f, 0.75f});
        builder.AddBox({mid, 0.5f, -4.25f}, {half, 0.5f, 0.75f});
        return builder.Build().navMesh;
    }
};
