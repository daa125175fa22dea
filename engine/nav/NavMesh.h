#pragma once
// A built navigation mesh: the Detour mesh, a query object for the game's own questions
// (nearest point, path, straight walk along the surface) and the off-mesh links it holds.
// Made by NavMeshBuilder, shared by the NavWorld that walks agents on it and by whoever keeps it
// for the next match. Queries share one Detour query object: main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavOffMeshLink.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

struct NavMeshHit {
    Vec3 position{0.f};
    Vec3 normal{0.f};      // Raycast: the wall's normal, horizontal; SamplePosition: up
    float distance = 0.f;  // metres from the query point (Raycast: along the ray)
    NavArea area = NavArea::Walkable;
};

enum class NavMeshPathStatus : int32_t {
    Complete = 0,  // ends at the destination
    Partial = 1,   // ends at the point nearest the destination it can reach
    Invalid = 2,   // no path: an end is off the mesh
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners;  // from the start to the end, both included
    float Length() const;       // metres along the corners
};

// Where a point lands on the mesh: its polygon (a Detour reference) and the point on it.
struct NavMeshLocation {
    uint32_t polygon = 0;
    Vec3 point{0.f};
};

struct NavMeshAgentShape {
    float radius = 0.5f;    // metres
    float height = 2.f;     // metres
    float maxClimb = 0.4f;  // metres
};

class NavMesh {
public:
    // How far a destination or a path end may lie off the mesh and still be taken: half sizes in
    // metres, across and up/down (a point at a character's middle still finds the floor).
    static constexpr Vec3 kSnapHalfExtents{1.f, 2.f, 1.f};

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point of the mesh within maxDistance metres (a sphere) on an area of the mask;
    // absent when there is none.
    std::optional<NavMeshHit> SamplePosition(const Vec3& position, float maxDistance,
                                             int areaMask = NavAreas::AllAreas) const;
    // A path over the surface, its corners pulled tight. Invalid when an end has no mesh within
    // kSnapHalfExtents.
    NavMeshPath CalculatePath(const Vec3& from, const Vec3& to, int areaMask = NavAreas::AllAreas) const;
    // Walks a straight line along the surface from `from` towards `to`: the point where it first
    // meets an edge of the mesh, absent when it gets through; blocked at `from` when that is off
    // the mesh. Cost: the polygons crossed.
    std::optional<NavMeshHit> Raycast(const Vec3& from, const Vec3& to,
                                      int areaMask = NavAreas::AllAreas) const;

    // Path cost per metre on an area (1 by default, 2 for Jump); at least 1.
    float GetAreaCost(NavArea area) const { return _areaCosts[static_cast<int>(area) & 15]; }
    void SetAreaCost(NavArea area, float cost);

    const std::vector<NavOffMeshLink>& offMeshLinks() const { return _links; }
    const NavMeshAgentShape& agentShape() const { return _agent; }  // what the mesh was built for
    int polygonCount() const;
    int tileCount() const;

    // --- for the navigation world and tools ---
    dtNavMesh* detourMesh() const { return _mesh.get(); }
    dtNavMeshQuery* query() const { return _query.get(); }
    void FillFilter(dtQueryFilter& filter, int areaMask) const;
    std::optional<NavMeshLocation> Locate(const Vec3& position, const Vec3& halfExtents,
                                          int areaMask = NavAreas::AllAreas) const;
    // Metres from `from` to `to` along a corridor of polygons (Detour references), pulled tight.
    float CorridorLength(const Vec3& from, const Vec3& to, const uint32_t* polygons, int count) const;
    // The off-mesh link behind an off-mesh polygon reference; null for a ground polygon.
    const NavOffMeshLink* LinkOfPolygon(uint32_t polygon) const;

private:
    friend class NavMeshBuilder;
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    NavMesh() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::vector<NavOffMeshLink> _links;  // a link's index is its Detour user id
    NavMeshAgentShape _agent;
    float _areaCosts[NavAreas::kCount] = {1.f, 1.f, 2.f, 1.f, 1.f, 1.f, 1.f, 1.f,
                                          1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f};
};
