#pragma once
// The room the navigation tests walk in, built in code. Ground floor: 20 m x 20 m at y = 0,
// centred on the origin, a 3 m x 3 m pillar in the middle (an obstacle, 2 m tall) and a
// 3 m x 3 m table at (-6, 6) whose top (y = 1) is walkable but out of reach. A platform at
// y = 2 (x 12..18, z -3..3) is cut off from the floor by a gap; a one-way jump link joins them.
// The floors are wound clockwise seen from above, which Recast alone would take for ceilings.
#include <memory>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

struct NavTestRoom {
    static constexpr Vec3 kLinkStart{8.f, 0.f, 0.f};
    static constexpr Vec3 kLinkEnd{14.f, 2.f, 0.f};
    static constexpr float kLinkArc = 2.f;

    static void AddFloor(NavMeshBuilder& builder, float x0, float z0, float x1, float z1, float y) {
        const std::vector<Vec3> corners{{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
        const std::vector<int> indices{0, 1, 2, 0, 2, 3};
        builder.AddTriangles(corners, indices);
    }

    static NavMeshBuilder Builder(int tileSize = 0) {
        NavMeshBuildSettings settings;
        settings.tileSize = tileSize;
        NavMeshBuilder builder(settings);
        AddFloor(builder, -10.f, -10.f, 10.f, 10.f, 0.f);
        builder.AddBox({0.f, 1.f, 0.f}, {1.5f, 1.f, 1.5f});
        builder.AddBox({-6.f, 0.5f, 6.f}, {1.5f, 0.5f, 1.5f}, Quaternion::identity, NavArea::Walkable);
        AddFloor(builder, 12.f, -3.f, 18.f, 3.f, 2.f);
        NavOffMeshLink link;
        link.start = kLinkStart;
        link.end = kLinkEnd;
        link.arcHeight = kLinkArc;
        builder.AddOffMeshLink(link);
        return builder;
    }

    static std::shared_ptr<NavMesh> Build(int tileSize = 0) { return Builder(tileSize).Build().navMesh; }
};
