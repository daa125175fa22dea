/*
 * Turns triangles, boxes and off-mesh links into a NavMesh. The Add calls only collect input;
 * Build is const and keeps its working state in a BuildJob, so the same input can be built again.
 * The job checks the input, sorts triangles and box tops by slope, sizes the voxel grid, packs one
 * Detour blob per tile that has ground, and finally loads the blobs into a mesh. The first failure
 * sets the job's error string, which stops the later steps and becomes the result's error.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

// Sections: input · the build · one tile · solid boxes
//
// The pipeline is Recast's: voxelise the geometry, keep the spans an agent fits on, erode them
// by the agent's radius, cut them into regions, trace and simplify the outlines, make polygons,
// then hand them to Detour as tiles. One tile covers the whole map unless tileSize is set.

namespace {
// Voxel area ids: 0 is Recast's "not walkable"; walkable area a is stored as a + 1.
uint8_t VoxelArea(NavArea area) {
    // The shift keeps area 0 apart from "not walkable": area 2 is stored as 3. BuildTile takes the
    // 1 off again before the polygons reach Detour.
    return area == NavArea::NotWalkable ? RC_NULL_AREA : static_cast<uint8_t>(static_cast<int>(area) + 1);
}

// Wraps a Recast free function as a stateless deleter, so that each early return in BuildTile
// releases whatever was allocated up to then.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Owns a tile buffer from dtCreateNavMeshData, to be freed with dtFree, until Release hands it on.
// It can be moved but not copied, which lets the tiles vector grow without two blobs freeing the
// same buffer.
struct TileBlob {
    unsigned char* data = nullptr;
    int size = 0;
    TileBlob(unsigned char* d, int s) : data(d), size(s) {}
    TileBlob(TileBlob&& o) noexcept : data(std::exchange(o.data, nullptr)), size(o.size) {}
    TileBlob& operator=(TileBlob&&) = delete;
    ~TileBlob() {
        if (data) dtFree(data);
    }
    unsigned char* Release() { return std::exchange(data, nullptr); }
};

// Recast reports problems through its context; they end up in the engine log.
class BuildContext final : public rcContext {
public:
    // Passing true switches on both logging and timers; the timers are then turned off, as nothing
    // here reads them.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;  // its warnings are notes on buffers it grows
        Log::Warning("navigation mesh build: " + std::string(msg, static_cast<size_t>(std::max(0, len))));
    }
};

// The smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
unsigned int NextPow2(unsigned int v) {
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down: 8 gives 3 and 9 gives 3 as well. Callers pass it the result of NextPow2, for which
// it is exact.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while ((1u << (r + 1)) <= v) ++r;
    return r;
}
}  // namespace

// --- input ------------------------------------------------------------------------------

NavMeshBuilder::NavMeshBuilder(NavMeshBuildSettings settings) : _settings(settings) {}

bool NavMeshBuilder::AddTriangles(std::span<const Vec3> vertices, std::span<const int> indices,
                                  NavArea area) {
    if (indices.size() % 3 != 0) {
        Log::Error("NavMeshBuilder::AddTriangles: " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles; nothing added");
        return false;
    }
    // All indices are checked before anything is appended, so a refused call leaves the earlier
    // input as it was.
    for (int index : indices)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Log::Error("NavMeshBuilder::AddTriangles: index " + std::to_string(index) + " is outside the " +
                       std::to_string(vertices.size()) + " vertices; nothing added");
            return false;
        }
    // Taken before the new vertices go in, because the caller's indices start from 0 in each call.
    // With 8 vertices already stored, index 2 becomes 10.
    const int base = static_cast<int>(_vertices.size() / 3);
    for (const Vec3& v : vertices) _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    for (size_t i = 0; i < indices.size(); i += 3) {
        _triangles.insert(_triangles.end(),
                          {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        // One entry per triangle, in step with each three entries of _triangles; MarkSlopes and
        // BuildTile rely on the shared order.
        _triangleAreas.push_back(VoxelArea(area));
    }
    return true;
}

void NavMeshBuilder::AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, NavArea area) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    // Negative half extents would turn the slab test in FillBoxes inside out, so their sign is
    // dropped.
    const Vec3 h = glm::abs(halfExtents);
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on x, y and z: corner 5 (binary 101) is +x, -y, +z.
        const Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners[i] = center + r * local;
    }
    // Two triangles per face, as indices into corners. Their winding does not matter, because
    // MarkSlopes accepts a face from either side.
    static constexpr int kFaces[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                       2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    // The faces catch boxes thinner than a voxel; Build also fills the inside (FillBoxes), which
    // would otherwise read as a hollow room an agent could stand in.
    AddTriangles(corners, kFaces, area);
    _boxes.push_back({center, h, r, VoxelArea(area)});
}

void NavMeshBuilder::AddOffMeshLink(const NavOffMeshLink& link) { _links.push_back(link); }

void NavMeshBuilder::Clear() {
    _vertices.clear();
    _triangles.clear();
    _triangleAreas.clear();
    _boxes.clear();
    _links.clear();
}

// --- the build --------------------------------------------------------------------------

struct NavMeshBuilder::BuildJob {
    // Only a reference, so the builder must outlive the job and stay unchanged while it runs. Both
    // users keep the job on their own stack.
    const NavMeshBuilder& in;
    BuildContext ctx;
    rcConfig base{};
    float bmin[3] = {0.f, 0.f, 0.f};
    float bmax[3] = {0.f, 0.f, 0.f};
    int gridWidth = 0, gridDepth = 0;
    int tilesX = 1, tilesZ = 1;
    bool tiled = false;
    // Parallel arrays in the layout Detour's tile parameters take: six floats per link in
    // linkVerts (start, then end), one entry per link in the others.
    std::vector<float> linkVerts, linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas, linkDirs;
    std::vector<unsigned int> linkIds;
    std::vector<uint8_t> triangleAreas;  // after the slope test
    std::vector<uint8_t> boxAreas;       // of each box's top, after the slope test
    std::vector<TileBlob> tiles;
    int maxTilePolygons = 0;
    std::string error;

    explicit BuildJob(const NavMeshBuilder& builder) : in(builder) {}
    bool CheckInput();
    bool Measure();  // the bounds, the voxel grid and its limits
    bool Prepare();
    void MarkSlopes();
    bool BuildTile(int tileX, int tileZ);
    void FillBoxes(rcHeightfield& field, const rcConfig& cfg);
    std::shared_ptr<NavMesh> Assemble();
};

NavMeshBuildResult NavMeshBuilder::Build() const {
    const auto started = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    BuildJob job(*this);
    if (job.Prepare()) {
        // BuildTile's return value is not needed here: each of its failures also sets error, and
        // that ends both loops.
        for (int z = 0; z < job.tilesZ && job.error.empty(); ++z)
            for (int x = 0; x < job.tilesX && job.error.empty(); ++x) job.BuildTile(x, z);
        if (job.error.empty()) result.navMesh = job.Assemble();
    }
    // The statistics are filled in on failure too, with tiles and polygons at 0, so a caller can
    // still see the grid size that was refused.
    result.error = job.error;
    result.stats.tiles = result.navMesh ? result.navMesh->tileCount() : 0;
    result.stats.polygons = result.navMesh ? result.navMesh->polygonCount() : 0;
    result.stats.inputTriangles = static_cast<int>(_triangles.size() / 3);
    result.stats.inputBoxes = static_cast<int>(_boxes.size());
    result.stats.gridWidth = job.gridWidth;
    result.stats.gridDepth = job.gridDepth;
    result.stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

NavMeshSizeCheck NavMeshBuilder::CheckSize() const {
    BuildJob job(*this);
    NavMeshSizeCheck check;
    // Stops before any voxel is made, so it costs little next to a build. If the input is refused,
    // Measure does not run and the grid and cell sizes stay 0.
    if (job.CheckInput()) job.Measure();
    check.gridWidth = job.gridWidth;
    check.gridDepth = job.gridDepth;
    check.cellSize = job.base.cs;
    check.error = job.error;
    return check;
}

bool NavMeshBuilder::BuildJob::CheckInput() {
    const NavMeshBuildSettings& s = in._settings;
    // The negated comparisons also turn away NaN: NaN >= 0 is false, so the negation is true and
    // the setting is refused.
    if (!(s.agentRadius >= 0.f) || !(s.agentHeight > 0.f) || !(s.agentMaxClimb >= 0.f) ||
        !(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f) || s.cellSize < 0.f || s.cellHeight < 0.f ||
        s.tileSize < 0) {
        error = "the agent settings are out of range (radius >= 0, height > 0, climb >= 0, slope in [0, 90))";
        return false;
    }
    // Boxes count as geometry, since AddBox stores their faces as triangles; links alone do not.
    // Passing this check also means there is at least one vertex, which rcCalcBounds needs in
    // Measure.
    if (in._triangles.empty()) {
        error = "there is no geometry to build on: add the floors first";
        return false;
    }
    return true;
}

bool NavMeshBuilder::BuildJob::Prepare() {
    if (!CheckInput()) return false;
    MarkSlopes();
    if (!Measure()) return false;

    for (size_t i = 0; i < in._links.size(); ++i) {
        const NavOffMeshLink& link = in._links[i];
        linkVerts.insert(linkVerts.end(),
                         {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
        linkRadii.push_back(std::max(0.01f, link.radius));
        // The area is also the bit number of the flag below: area 2 gives flag 4. BuildTile flags
        // ground polygons the same way, so links and ground answer to the same masks.
        const int area = std::clamp(static_cast<int>(link.area), 0, NavAreas::kCount - 1);
        linkAreas.push_back(static_cast<unsigned char>(area));
        linkFlags.push_back(static_cast<unsigned short>(1u << area));
        linkDirs.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The user id is the link's index in the input; Assemble copies the links in the same
        // order, so the id also finds the link in the finished mesh.
        linkIds.push_back(static_cast<unsigned int>(i));
    }
    return true;
}

bool NavMeshBuilder::BuildJob::Measure() {
    const NavMeshBuildSettings& s = in._settings;
    rcCalcBounds(in._vertices.data(), static_cast<int>(in._vertices.size() / 3), bmin, bmax);
    // Link ends count towards the bounds: Detour drops a link whose start lies outside its tile.
    for (const NavOffMeshLink& link : in._links)
        for (const Vec3& p : {link.start, link.end}) {
            const float v[3] = {p.x, p.y, p.z};
            rcVmin(bmin, v);
            rcVmax(bmax, v);
        }

    // Unset sizes follow the agent: a radius of 0.5 gives cells of about 0.167 m and voxels half
    // as high, about 0.083 m. A radius of 0 falls back to 0.1 m cells.
    const float cs = s.cellSize > 0.f ? s.cellSize : (s.agentRadius > 0.f ? s.agentRadius / 3.f : 0.1f);
    const float ch = s.cellHeight > 0.f ? s.cellHeight : cs * 0.5f;
    // A surface's voxel top is rounded up to the next voxel; starting the grid one voxel (less a
    // millimetre) below the lowest point puts the lowest floor, and every floor a whole number
    // of voxels above it, on the mesh at its own height instead of a voxel (~8 cm) above.
    bmin[1] -= ch - 1e-3f;
    base.cs = cs;
    base.ch = ch;
    base.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the mesh never promises more room or
    // higher steps than asked for. At 0.083 m a height of 1.8 is 21.6 and becomes 22 voxels, while
    // a climb of 0.4 is 4.8 and becomes 4.
    base.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    base.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
    base.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    base.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cs);
    base.maxSimplificationError = 1.3f;
    // Converts an area in square metres to a number of cells: 2 square metres at 0.25 m cells is
    // 32. The merge size below is given in cells directly, so it covers less ground as cells
    // shrink.
    base.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
    base.mergeRegionArea = 20 * 20;
    base.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    base.detailSampleDist = cs * 6.f;
    base.detailSampleMaxError = ch;
    rcCalcGridSize(bmin, bmax, cs, &gridWidth, &gridDepth);

    tiled = s.tileSize > 0;
    if (tiled) {
        base.tileSize = s.tileSize;
        // Each tile is voxelised with a margin of its neighbours' ground, so that erosion and
        // regions come out right up to the tile's edge. A tileSize of 64 with a radius of 3 cells
        // has a border of 6 and a grid 76 cells wide.
        base.borderSize = base.walkableRadius + 3;
        base.width = base.height = s.tileSize + base.borderSize * 2;
        // Rounded up so the last tile covers the remainder: 130 cells at a tileSize of 64 make 3
        // tiles.
        tilesX = (gridWidth + s.tileSize - 1) / s.tileSize;
        tilesZ = (gridDepth + s.tileSize - 1) / s.tileSize;
    } else {
        base.width = gridWidth;
        base.height = gridDepth;
        // One tile keeps its vertices in 16 bits and its voxels in memory at once.
        if (static_cast<long long>(gridWidth) * gridDepth > kMaxOneTileVoxels) {
            error = "the map is too large for one tile at this cell size: set tileSize";
            return false;
        }
    }
    // At most 14 bits, or 16384 tiles after rounding up to a power of two. Assemble allows 22 bits
    // for tile and polygon together, so even the largest tile count leaves 8 bits, or 256 polygons
    // per tile.
    if (Log2(NextPow2(static_cast<unsigned int>(tilesX * tilesZ))) > 14) {
        error = "too many tiles: raise tileSize";
        return false;
    }
    return true;
}

void NavMeshBuilder::BuildJob::MarkSlopes() {
    // Walkability is decided per triangle by slope, from either side: a floor wound the wrong
    // way round is still a floor.
    const float minUp = std::cos(in._settings.agentMaxSlope * Mathf::Deg2Rad);
    auto corner = [this](size_t triangle, int k) {
        const float* p = &in._vertices[static_cast<size_t>(in._triangles[triangle * 3 + k]) * 3];
        return Vec3(p[0], p[1], p[2]);
    };
    triangleAreas.resize(in._triangleAreas.size());
    for (size_t t = 0; t < triangleAreas.size(); ++t) {
        const Vec3 a = corner(t, 0);
        const Vec3 normal = glm::cross(corner(t, 1) - a, corner(t, 2) - a);
        const float length = glm::length(normal);
        // Triangles without area have a zero normal; testing the length first keeps them out and
        // avoids dividing by zero.
        const bool flatEnough = length > 0.f && std::abs(normal.y) / length >= minUp;
        // Steep triangles are marked, not dropped: they are still voxelised, so walls go on
        // blocking the ground they stand on.
        triangleAreas[t] = flatEnough ? in._triangleAreas[t] : static_cast<uint8_t>(RC_NULL_AREA);
    }
    // A box's top is the face facing most nearly up.
    for (const Box& box : in._boxes) {
        const glm::mat3& r = box.rotation;
        // Column k of the matrix is the box's axis k in world space and its y is how far that axis
        // points up. An upright box gives 1; one tilted by 30 degrees about z gives 0.866 and
        // stays walkable at a 45 degree limit.
        const float up = std::max({std::abs(r[0].y), std::abs(r[1].y), std::abs(r[2].y)});
        boxAreas.push_back(up >= minUp ? box.voxelArea : static_cast<uint8_t>(RC_NULL_AREA));
    }
}

std::shared_ptr<NavMesh> NavMeshBuilder::BuildJob::Assemble() {
    // Tiles without ground add no blob and are no error by themselves; only a map where every tile
    // came out empty fails here.
    if (tiles.empty()) {
        error = "no walkable surface is left for an agent of this size (radius, height, climb, slope)";
        return nullptr;
    }
    auto mesh = std::shared_ptr<NavMesh>(new NavMesh());
    mesh->_mesh.reset(dtAllocNavMesh());
    mesh->_query.reset(dtAllocNavMeshQuery());
    if (!mesh->_mesh || !mesh->_query) {
        error = "out of memory";
        return nullptr;
    }
    dtNavMeshParams params{};
    // The origin is the grid's corner without any border, the same corner BuildTile measures its
    // tiles from, so tile coordinates and positions agree.
    rcVcopy(params.orig, bmin);
    // Without tiling, the single tile is a square as long as the map's longer side, so it covers
    // the whole grid.
    const int tileCells = tiled ? base.tileSize : std::max(gridWidth, gridDepth);
    params.tileWidth = static_cast<float>(tileCells) * base.cs;
    params.tileHeight = static_cast<float>(tileCells) * base.cs;
    params.maxTiles = static_cast<int>(NextPow2(static_cast<unsigned int>(tilesX * tilesZ)));
    const unsigned int tileBits = Log2(static_cast<unsigned int>(params.maxTiles));
    // The largest tile sets the bits for all of them. With 4 tiles and at most 3000 polygons, that
    // is 2 bits plus 12 (3000 rounds up to 4096), well within the 22 allowed below.
    const unsigned int polyBits = Log2(NextPow2(static_cast<unsigned int>(std::max(1, maxTilePolygons))));
    // 32-bit references: tile, polygon and salt bits share the word, and the salt needs 10.
    if (tileBits + polyBits > 22) {
        error = "too many polygons per tile for 32-bit references: lower tileSize";
        return nullptr;
    }
    params.maxPolys = 1 << polyBits;
    if (dtStatusFailed(mesh->_mesh->init(&params))) {
        error = "Detour refused the mesh parameters";
        return nullptr;
    }
    for (TileBlob& tile : tiles) {
        // The flag makes the mesh free the buffer later. The blob lets go only after the call has
        // succeeded, so a refused tile is still freed by its blob, and an accepted one is not
        // freed twice.
        if (dtStatusFailed(mesh->_mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            error = "Detour refused a tile";
            return nullptr;
        }
        tile.Release();  // the mesh owns it now
    }
    // The second argument caps the nodes one search may use; a search that runs out of them ends
    // with the best path found so far.
    if (dtStatusFailed(mesh->_query->init(mesh->_mesh.get(), 4096))) {
        error = "out of memory for the path search";
        return nullptr;
    }
    mesh->_links = in._links;
    // The shape is kept in metres as it was asked for, not as rounded to voxels.
    mesh->_agent = {in._settings.agentRadius, in._settings.agentHeight, in._settings.agentMaxClimb};
    return mesh;
}

// --- one tile ---------------------------------------------------------------------------

bool NavMeshBuilder::BuildJob::BuildTile(int tileX, int tileZ) {
    // A copy, because the bounds below differ per tile while base serves them all.
    rcConfig cfg = base;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    if (tiled) {
        const float size = static_cast<float>(cfg.tileSize) * cfg.cs;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        // The tile's own square, widened by the border on each side. With 64 cells of 0.25 m and a
        // border of 6, tile 1 runs from 14.5 m to 33.5 m past the map's corner: 19 m, or 76 cells.
        cfg.bmin[0] = bmin[0] + static_cast<float>(tileX) * size - border;
        cfg.bmin[2] = bmin[2] + static_cast<float>(tileZ) * size - border;
        cfg.bmax[0] = bmin[0] + static_cast<float>(tileX + 1) * size + border;
        cfg.bmax[2] = bmin[2] + static_cast<float>(tileZ + 1) * size + border;
    }

    HeightfieldPtr field(rcAllocHeightfield());
    if (!field ||
        !rcCreateHeightfield(&ctx, *field, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the voxel grid";
        return false;
    }
    const float* verts = in._vertices.data();
    for (size_t t = 0; t < in._triangleAreas.size(); ++t) {
        const float* a = &verts[in._triangles[t * 3] * 3];
        const float* b = &verts[in._triangles[t * 3 + 1] * 3];
        const float* c = &verts[in._triangles[t * 3 + 2] * 3];
        // Skips triangles whose bounds miss this tile on x or z. Height is not compared, as each
        // tile spans the map's full height.
        if (std::max({a[0], b[0], c[0]}) < cfg.bmin[0] || std::min({a[0], b[0], c[0]}) > cfg.bmax[0] ||
            std::max({a[2], b[2], c[2]}) < cfg.bmin[2] || std::min({a[2], b[2], c[2]}) > cfg.bmax[2])
            continue;
        if (!rcRasterizeTriangle(&ctx, a, b, c, triangleAreas[t], *field, cfg.walkableClimb)) {
            error = "out of memory while voxelising";
            return false;
        }
    }
    // Boxes are filled before the filters run, so that the filters see solid blocks and not the
    // hollow shells left by the faces.
    FillBoxes(*field, cfg);

    // Steps and rugs become floor; ledges and low ceilings stop being floor.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *field);
    // These two follow the low obstacle pass because it can turn spans walkable that stand on a
    // ledge or under a low ceiling, and those must still be ruled out.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *field);

    // Keeps the open space above the spans and links neighbours within climbing reach. Erosion
    // then pulls walkable ground back from walls and drops by the agent's radius, so later steps
    // can treat the agent as a point.
    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *field, *compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        error = "could not build the walkable voxels";
        return false;
    }
    // The compact field holds all that is needed from here on, so the voxel grid is released early
    // to lower the peak memory of a large tile.
    field.reset();

    // Stays false for a partition value outside the three cases, which then ends in the error
    // below.
    bool regions = false;
    switch (in._settings.partition) {
        case NavMeshPartition::Watershed:
            // The watershed method grows regions from the distance field, so that field has to be
            // built first; the other two work without it.
            regions = rcBuildDistanceField(&ctx, *compact) &&
                      rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
            break;
        case NavMeshPartition::Monotone:
            regions = rcBuildRegionsMonotone(&ctx, *compact, cfg.borderSize, cfg.minRegionArea,
                                             cfg.mergeRegionArea);
            break;
        case NavMeshPartition::Layers:
            regions = rcBuildLayerRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea);
            break;
    }
    if (!regions) {
        error = "could not split the walkable voxels into regions";
        return false;
    }

    ContoursPtr contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "could not trace the region outlines";
        return false;
    }
    if (contours->nconts == 0) return true;  // nothing to walk on in this tile

    PolyMeshPtr polys(rcAllocPolyMesh());
    DetailPtr detail(rcAllocPolyMeshDetail());
    if (!polys || !detail || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail)) {
        error = "could not make the polygons";
        return false;
    }
    if (polys->npolys == 0) return true;
    // Detour indexes a tile's vertices with 16 bits and keeps 0xffff for "none". Checking here
    // gives a message that names the remedy.
    if (polys->nverts >= 0xffff) {
        error = "a tile has too many vertices: set or lower tileSize";
        return false;
    }
    // Undoes the shift of VoxelArea: voxel id 3 becomes area 2 with flag 4. The flag must be set,
    // since Detour's standard filter passes over polygons whose flags are 0.
    for (int i = 0; i < polys->npolys; ++i) {
        const int id = polys->areas[i];
        const int area = (id >= 1 && id <= NavAreas::kCount) ? id - 1 : 0;
        polys->areas[i] = static_cast<unsigned char>(area);
        polys->flags[i] = static_cast<unsigned short>(1u << area);
    }

    // The parameters only point into polys, detail and the link arrays, so all of these must live
    // until dtCreateNavMeshData has packed them into a buffer of its own.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Every tile is offered every link; Detour keeps those that start inside the tile.
    params.offMeshConCount = static_cast<int>(linkIds.size());
    if (!linkIds.empty()) {
        params.offMeshConVerts = linkVerts.data();
        params.offMeshConRad = linkRadii.data();
        params.offMeshConFlags = linkFlags.data();
        params.offMeshConAreas = linkAreas.data();
        params.offMeshConDir = linkDirs.data();
        params.offMeshConUserID = linkIds.data();
    }
    params.tileX = tileX;
    // Detour's tile grid is flat and calls its second axis y; that is z in this world.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The polygon mesh's bounds are those of the tile without its border, unlike cfg's, and its
    // vertices count from there.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    // Detour takes the agent in metres here, not in the voxel counts that Recast used above.
    params.walkableHeight = in._settings.agentHeight;
    params.walkableRadius = in._settings.agentRadius;
    params.walkableClimb = in._settings.agentMaxClimb;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "Detour could not pack a tile";
        return false;
    }
    tiles.emplace_back(data, size);
    // An upper bound: a link becomes a polygon only in the tile it starts in, but each tile counts
    // them all. With 200 polygons and 10 links this is 210, for which Assemble reserves 8 bits.
    maxTilePolygons = std::max(maxTilePolygons, polys->npolys + params.offMeshConCount);
    return true;
}

// --- solid boxes ------------------------------------------------------------------------

void NavMeshBuilder::BuildJob::FillBoxes(rcHeightfield& field, const rcConfig& cfg) {
    // Adds one solid span per column a box covers, found by clipping a vertical line against the
    // box's three pairs of faces.
    const float ics = 1.f / cfg.cs;
    const float ich = 1.f / cfg.ch;
    for (size_t i = 0; i < in._boxes.size(); ++i) {
        const Box& box = in._boxes[i];
        // World bounds of the box, then every voxel column whose centre line passes through it.
        Vec3 extent(0.f);
        // Each axis adds its reach along x, y and z: half extents of 1 turned 45 degrees about y
        // reach 1.414 on x and z.
        for (int axis = 0; axis < 3; ++axis) extent += glm::abs(box.rotation[axis] * box.halfExtents[axis]);
        // Clamped to the tile's grid. A box wholly outside it ends up with its first column past
        // its last, and the loops below do nothing.
        const int x0 =
            std::max(0, static_cast<int>(std::floor((box.center.x - extent.x - cfg.bmin[0]) * ics)));
        const int x1 = std::min(cfg.width - 1,
                                static_cast<int>(std::floor((box.center.x + extent.x - cfg.bmin[0]) * ics)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((box.center.z - extent.z - cfg.bmin[2]) * ics)));
        // In Recast's grid, height counts the cells along z, not upwards.
        const int z1 = std::min(cfg.height - 1,
                                static_cast<int>(std::floor((box.center.z + extent.z - cfg.bmin[2]) * ics)));
        // The vertical line (x, t, z) in the box's own frame: origin o + t * d.
        const glm::mat3 toLocal = glm::transpose(box.rotation);
        const Vec3 d = toLocal * Vec3(0.f, 1.f, 0.f);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                // The centre of the column's cell, at y 0, so that t along the line is the world
                // height itself.
                const Vec3 p(cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs, 0.f,
                             cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs);
                const Vec3 o = toLocal * (p - box.center);
                // The stretch of the line inside the box, unlimited at first and cut by each axis
                // in turn. For an upright box centred at y 1 with half height 1, o.y is -1 and d.y
                // is 1, leaving 0 to 2.
                float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
                bool inside = true;
                for (int axis = 0; axis < 3 && inside; ++axis) {
                    const float h = box.halfExtents[axis];
                    // The line runs parallel to this pair of faces, so it is between them along
                    // its whole length or not at all; dividing by d would blow up.
                    if (std::abs(d[axis]) < 1e-6f) {
                        inside = std::abs(o[axis]) <= h;
                        continue;
                    }
                    float a = (-h - o[axis]) / d[axis], b = (h - o[axis]) / d[axis];
                    // On an axis that points downwards the line meets the far face first, so the
                    // two ends trade places.
                    if (a > b) std::swap(a, b);
                    t0 = std::max(t0, a);
                    t1 = std::min(t1, b);
                    inside = t0 <= t1;
                }
                if (!inside) continue;
                // Rounded outwards to whole voxels from the grid's bottom: with 0.25 m voxels, a
                // stretch from 0.3 to 1.1 m above it becomes 1 to 5.
                const int smin =
                    std::clamp(static_cast<int>(std::floor((t0 - cfg.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT);
                const int smax = std::clamp(static_cast<int>(std::ceil((t1 - cfg.bmin[1]) * ich)), smin + 1,
                                            RC_SPAN_MAX_HEIGHT);
                // A span's area describes its top, hence the slope-tested area of the box's top.
                // Recast merges the span with those it overlaps in the column, including the box's
                // own faces, and so closes the hollow between them.
                rcAddSpan(&ctx, field, x, z, static_cast<unsigned short>(smin),
                          static_cast<unsigned short>(smax), boxAreas[i], cfg.walkableClimb);
            }
    }
}
