/*
 * Answers path, nearest-point and ray questions on a Detour navigation mesh. Paths and rays first
 * snap their start onto the mesh through Locate, then work on polygon references and float
 * triples; SamplePosition searches with its own polygon visitor instead. These queries build a
 * fresh filter from the area mask and the stored area costs, so a changed cost counts from the
 * next call. Detour keeps its search nodes inside the query object, so even const path calls on
 * one NavMesh must not run in parallel.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <limits>

// Detour can also be built with 64-bit references; the uint32_t corridor that CorridorLength hands
// straight to Detour would then no longer match.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "the engine stores Detour references in 32 bits");

// Sections: paths · queries · areas and links

namespace {
// A longer corridor is cut off at the goal's end, so CalculatePath sees a last polygon that is not
// the goal and reports the path as partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxStraightPoints = 256;

void ToFloats(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 FromFloats(const float* v) { return {v[0], v[1], v[2]}; }

// Visits the polygons whose bounds touch the query box and keeps the one whose closest point is
// nearest in straight-line distance (Detour's own nearest-polygon test favours polygons under
// the point, which is right for placing agents but not for "nearest within a radius").
class NearestPointQuery final : public dtPolyQuery {
public:
    NearestPointQuery(const dtNavMeshQuery& query, const float* center) : _query(query), _center(center) {}
    // Detour may deliver the polygons in several batches, so the best result lives in members and
    // carries over between calls. Distances stay squared: closest points 3 and 2 away compare as 9
    // and 4, and the second wins. On a tie the first one stays.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _center, closest, nullptr))) continue;
            const float d = dtVdistSqr(_center, closest);
            if (d < bestDistanceSqr) {
                bestDistanceSqr = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    dtPolyRef best = 0;
    float bestPoint[3] = {0.f, 0.f, 0.f};
    float bestDistanceSqr = std::numeric_limits<float>::max();

private:
    const dtNavMeshQuery& _query;
    const float* _center;
};
}  // namespace

// Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; an empty path or a single corner gives 0.
float NavMeshPath::Length() const {
    float length = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

NavMesh::~NavMesh() = default;

// Detour allocates these objects through its own allocator, so they must go back through its
// matching free functions, not delete.
void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// --- paths ------------------------------------------------------------------------------

NavMeshPath NavMesh::CalculatePath(const Vec3& from, const Vec3& to, int areaMask) const {
    NavMeshPath result;
    const auto start = Locate(from, kSnapHalfExtents, areaMask);
    const auto end = Locate(to, kSnapHalfExtents, areaMask);
    if (!start || !end) return result;

    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    float startPos[3], endPos[3];
    ToFloats(start->point, startPos);
    ToFloats(end->point, endPos);
    dtPolyRef path[kMaxPathPolygons];
    int count = 0;
    _query->findPath(start->polygon, end->polygon, startPos, endPos, &filter, path, &count, kMaxPathPolygons);
    if (count == 0) return result;

    // When the goal cannot be reached, Detour returns the corridor to the polygon it found closest
    // to it. With goal polygon 40 and corridor 12, 17, 23 the path is partial, and its end moves
    // to the point of polygon 23 nearest the goal.
    const bool partial = path[count - 1] != end->polygon;
    if (partial) {
        float clamped[3];
        _query->closestPointOnPoly(path[count - 1], endPos, clamped, nullptr);
        dtVcopy(endPos, clamped);
    }
    float points[kMaxStraightPoints * 3];
    int pointCount = 0;
    _query->findStraightPath(startPos, endPos, path, count, points, nullptr, nullptr, &pointCount,
                             kMaxStraightPoints, 0);
    for (int i = 0; i < pointCount; ++i) result.corners.push_back(FromFloats(&points[i * 3]));
    result.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return result;
}

float NavMesh::CorridorLength(const Vec3& from, const Vec3& to, const uint32_t* polygons, int count) const {
    // Infinity makes a missing corridor lose any comparison for the shortest route.
    if (count <= 0) return std::numeric_limits<float>::infinity();
    float a[3], b[3];
    ToFloats(from, a);
    ToFloats(to, b);
    float points[kMaxStraightPoints * 3];
    int pointCount = 0;
    const dtStatus status = _query->findStraightPath(a, b, polygons, count, points, nullptr, nullptr,
                                                     &pointCount, kMaxStraightPoints, 0);
    if (dtStatusFailed(status) || pointCount == 0) return glm::length(to - from);
    float length = 0.f;
    for (int i = 1; i < pointCount; ++i) length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    // A very long corridor fills the buffer: the rest counts as a straight line.
    if (status & DT_BUFFER_TOO_SMALL) length += dtVdist(&points[(pointCount - 1) * 3], b);
    return length;
}

// --- queries ----------------------------------------------------------------------------

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vec3& position, float maxDistance,
                                                  int areaMask) const {
    // Written as a negation so that NaN is rejected too; a distance of 0 is allowed.
    if (!_query || !(maxDistance >= 0.f)) return std::nullopt;
    // The extents are half sizes, so the box corners reach past the radius. With maxDistance 2, a
    // point 2 away in both x and z is in the box, but its squared distance 8 exceeds 4 and it is
    // refused below.
    float center[3], extents[3] = {maxDistance, maxDistance, maxDistance};
    ToFloats(position, center);
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    NearestPointQuery nearest(*_query, center);
    _query->queryPolygons(center, extents, &filter, &nearest);
    // The box holds the sphere: past the radius here means nothing inside it.
    if (!nearest.best || nearest.bestDistanceSqr > maxDistance * maxDistance) return std::nullopt;
    NavMeshHit hit;
    hit.position = FromFloats(nearest.bestPoint);
    hit.normal = Vector3::up;
    hit.distance = std::sqrt(nearest.bestDistanceSqr);
    unsigned char area = 0;
    _mesh->getPolyArea(nearest.best, &area);
    hit.area = static_cast<NavArea>(area);
    return hit;
}

std::optional<NavMeshHit> NavMesh::Raycast(const Vec3& from, const Vec3& to, int areaMask) const {
    const auto start = Locate(from, kSnapHalfExtents, areaMask);
    if (!start) {
        // Off the mesh the walk is blocked before it begins.
        NavMeshHit hit;
        hit.position = from;
        return hit;
    }
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    float startPos[3], endPos[3], normal[3] = {0.f, 0.f, 0.f};
    ToFloats(start->point, startPos);
    ToFloats(to, endPos);
    float t = 0.f;
    dtPolyRef path[kMaxPathPolygons];
    int count = 0;
    _query->raycast(start->polygon, startPos, endPos, &filter, &t, normal, path, &count, kMaxPathPolygons);
    // Detour leaves t at FLT_MAX when the ray meets no wall before `to`, so an empty result means
    // a clear way.
    if (t == FLT_MAX) return std::nullopt;

    NavMeshHit hit;
    float point[3];
    // t is the fraction of the way walked: from x = 0 to x = 10 with t = 0.4, the hit is at x = 4.
    dtVlerp(point, startPos, endPos, t);
    // The walk is flat; put the point back on the surface it reached.
    if (count > 0) _query->getPolyHeight(path[count - 1], point, &point[1]);
    hit.position = FromFloats(point);
    hit.normal = FromFloats(normal);
    // Measured from the snapped start, not from `from`.
    hit.distance = glm::length(hit.position - start->point);
    unsigned char area = 0;
    if (count > 0) _mesh->getPolyArea(path[count - 1], &area);
    hit.area = static_cast<NavArea>(area);
    return hit;
}

// Gives nothing when there is no query, which is also how CalculatePath and Raycast cope with an
// absent mesh. Detour reports success with reference 0 when the box holds no fitting polygon,
// hence both tests below.
std::optional<NavMeshLocation> NavMesh::Locate(const Vec3& position, const Vec3& halfExtents,
                                               int areaMask) const {
    if (!_query) return std::nullopt;
    float center[3], extents[3], nearest[3];
    ToFloats(position, center);
    ToFloats(halfExtents, extents);
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    dtPolyRef ref = 0;
    if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    return NavMeshLocation{ref, FromFloats(nearest)};
}

// --- areas and links --------------------------------------------------------------------

void NavMesh::SetAreaCost(NavArea area, float cost) {
    // Detour's A* heuristic assumes no area is cheaper than plain distance.
    _areaCosts[static_cast<int>(area) & 15] = std::max(1.f, cost);
}

void NavMesh::FillFilter(dtQueryFilter& filter, int areaMask) const {
    // A polygon passes if its flags share a bit with the mask: 5 (bits 0 and 2) admits Walkable
    // and Jump, -1 becomes 0xffff and admits all 16 areas, 0 admits none.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    for (int i = 0; i < NavAreas::kCount; ++i) filter.setAreaCost(i, _areaCosts[i]);
}

const NavOffMeshLink* NavMesh::LinkOfPolygon(uint32_t polygon) const {
    if (!_mesh) return nullptr;
    const dtOffMeshConnection* connection = _mesh->getOffMeshConnectionByRef(polygon);
    // userId serves as the index into _links, so the order of that list must match the ids stored
    // in the mesh.
    if (!connection || connection->userId >= _links.size()) return nullptr;
    return &_links[connection->userId];
}

int NavMesh::polygonCount() const {
    if (!_mesh) return 0;
    const dtNavMesh& mesh = *_mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Detour stores each off-mesh link as a polygon of its tile too: 120 polygons with 3 links
        // count as 117.
        if (tile && tile->header) count += tile->header->polyCount - tile->header->offMeshConCount;
    }
    return count;
}

int NavMesh::tileCount() const {
    if (!_mesh) return 0;
    const dtNavMesh& mesh = *_mesh;
    int count = 0;
    // getMaxTiles is the capacity, not the number loaded; an unused slot has no header and is
    // skipped.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}
