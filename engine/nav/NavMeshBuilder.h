#pragma once
// Builds a NavMesh from plain geometry, so a map loader can feed it whatever the map holds:
// triangle lists (floors, stairs, ramps, tops of props), solid boxes with a pose (walls,
// furniture) and off-mesh links (trampoline jumps). Collect everything, then Build().
// Cost (bench/NavBench.cpp, 40 m x 40 m room with walls, 90 props, stairs, two links, default
// settings): ~13 ms as one tile, 13-17 ms in tiles of 128-32 voxels; cheap enough to build at
// map load, so one tile is the default.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavOffMeshLink.h"

enum class NavMeshPartition : int32_t {
    Watershed = 0,  // the best polygons; the slowest
    Monotone = 1,   // fastest; long thin polygons
    Layers = 2,     // in between; suits tiles
};

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;    // metres: the mesh keeps this far from walls
    float agentHeight = 2.f;     // metres of headroom needed
    float agentMaxClimb = 0.4f;  // metres: the highest step walked up or down
    float agentMaxSlope = 45.f;  // degrees, [0, 90)
    float cellSize = 0.f;        // metres per voxel across; 0 = agentRadius / 3
    float cellHeight = 0.f;      // metres per voxel up; 0 = half the cell size
    int tileSize = 0;            // voxels per tile side; 0 = one tile for the whole map
    float minRegionArea = 2.f;   // square metres: smaller islands are dropped
    float maxEdgeLength = 12.f;  // metres: longer mesh edges are split
    NavMeshPartition partition = NavMeshPartition::Watershed;
};

struct NavMeshBuildStats {
    int tiles = 0;
    int polygons = 0;
    int inputTriangles = 0;  // triangle lists only; boxes are filled as solids
    int inputBoxes = 0;
    int gridWidth = 0;  // voxels across the whole map
    int gridDepth = 0;
    double milliseconds = 0.0;
};

// Whether the input fits the voxel grid a build can hold, at the build's settings.
struct NavMeshSizeCheck {
    int gridWidth = 0;     // voxels across the input's bounds (x)
    int gridDepth = 0;     // (z)
    float cellSize = 0.f;  // metres per voxel across
    std::string error;     // why Build would refuse the input for its size; empty when it fits
    bool ok() const { return error.empty(); }
};

struct NavMeshBuildResult {
    std::shared_ptr<NavMesh> navMesh;  // absent when the build failed
    std::string error;                 // why it failed, for the map's error report
    NavMeshBuildStats stats;
    bool ok() const { return navMesh != nullptr; }
};

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(NavMeshBuildSettings settings = {});

    // Triangles by index into `vertices` (world metres). Triangles of a walkable area steeper
    // than agentMaxSlope (as set when Build runs) are solid but not walked on; winding does not
    // matter. False (and
    // nothing added) when an index is out of range or the count is not a multiple of three.
    bool AddTriangles(std::span<const Vec3> vertices, std::span<const int> indices,
                      NavArea area = NavArea::Walkable);
    // A solid box. Its top is walked on only when `area` is walkable (or it is low enough to
    // step onto, like a rug): by default a box is an obstacle.
    void AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quaternion::identity,
                NavArea area = NavArea::NotWalkable);
    void AddOffMeshLink(const NavOffMeshLink& link);
    void Clear();

    NavMeshBuildResult Build() const;
    // The size test Build runs before it voxelises anything: cheap (the bounds of what was
    // added), so a data check can refuse what the build would.
    NavMeshSizeCheck CheckSize() const;
    // Voxels one tile holds (width x depth) when tileSize is 0: its vertices stay in 16 bits.
    static constexpr long long kMaxOneTileVoxels = 4096LL * 4096LL;

    const NavMeshBuildSettings& settings() const { return _settings; }
    void SetSettings(const NavMeshBuildSettings& settings) { _settings = settings; }

private:
    struct Box {
        Vec3 center;
        Vec3 halfExtents;
        glm::mat3 rotation;
        uint8_t voxelArea;
    };
    struct BuildJob;  // one Build(): the voxel grid and the tiles made so far

    NavMeshBuildSettings _settings;
    std::vector<float> _vertices;  // x, y, z per vertex
    std::vector<int> _triangles;   // three indices per triangle
    std::vector<uint8_t> _triangleAreas;
    std::vector<Box> _boxes;
    std::vector<NavOffMeshLink> _links;
};
