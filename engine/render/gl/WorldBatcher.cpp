/*
 * Keeps one entry per renderer, found by its address, that holds the baked vertices, the cached
 * bounds and the state deciding how it is drawn. An append first lets Refresh compare the entry
 * with the renderer and re-bake on a difference, then copies the bake into the caller's stream or,
 * for an unchanged resident, hands out index ranges. Those ranges point into the shared resident
 * stream and are rewritten by each rebuild, so BeginFrame has to run before the frame's appends.
 */
#include "engine/render/gl/WorldBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

// Sections: meshes and bakes, the resident stream, bounds.

namespace {
// Indices count from the start of their own stream, so each is shifted by the vertices already in
// the target: with 24 there, index 3 becomes 27. The base must be read before the insert.
void AppendStream(const LitStream& from, LitStream& to) {
    const auto base = static_cast<uint32_t>(to.vertices.size());
    to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
    to.indices.reserve(to.indices.size() + from.indices.size());
    for (uint32_t i : from.indices) to.indices.push_back(base + i);
}

// Appends a bake's indices to the resident stream, as of vertices from `base` on.
ResidentRange AppendIndices(const LitStream& from, uint32_t base, std::vector<uint32_t>& to) {
    ResidentRange range{static_cast<uint32_t>(to.size()), static_cast<uint32_t>(from.indices.size())};
    for (uint32_t i : from.indices) to.push_back(base + i);
    return range;
}

// Compacts in place: `kept` never passes `i`, so no unread range is overwritten.
// {0,36},{36,12},{60,6} becomes {0,48},{60,6}. The early return also keeps an empty list empty,
// since the final resize leaves at least one element.
void JoinTouching(std::vector<ResidentRange>& ranges) {
    if (ranges.size() < 2) return;
    size_t kept = 0;
    for (size_t i = 1; i < ranges.size(); ++i) {
        ResidentRange& last = ranges[kept];
        if (ranges[i].first == last.first + last.count)
            last.count += ranges[i].count;
        else
            ranges[++kept] = ranges[i];
    }
    ranges.resize(kept + 1);
}
}  // namespace

void OpaqueBatch::MergeRanges() {
    JoinTouching(residentPlain);
    JoinTouching(residentTextured);
}

// --- Meshes and bakes

const MeshData& WorldBatcher::Mesh(PrimitiveShape shape, const Vec3& size, float angle) {
    // Sizes match by exact float value. The segment count follows from the size, so it needs no
    // place in the key. Map nodes don't move, so a returned reference survives later insertions.
    const auto key = std::make_tuple(static_cast<int>(shape), size.x, size.y, size.z, angle);
    auto it = _meshes.find(key);
    if (it == _meshes.end()) {
        // Small shapes get fewer segments: a 5 cm knob does not need 24 sides.
        const float extent = std::max(size.x, size.z);
        const int segments = extent < 0.12f ? 10 : extent < 0.4f ? 16 : PrimitiveMesh::kDefaultSegments;
        it = _meshes.emplace(key, PrimitiveMesh::Build(shape, size, angle, segments)).first;
    }
    return it->second;
}

// Adds to the streams without clearing them. A non-null `flat` replaces colour, tint and alpha,
// and skips the texture lookup.
void WorldBatcher::Bake(const MeshRenderer& renderer, const Mat4& world, float grow, const Color* flat,
                        LitStream& plain, LitStream& textured) {
    const Color tint = renderer.tint();
    for (const ModelPrimitive& p : renderer.primitives()) {
        Vec3 size = p.size;
        // Grows both sides of each axis: with 0.02, a 0.5 m size becomes 0.54. This happens before
        // the world matrix, whose scale therefore applies to the margin too.
        if (grow > 0.f) size += Vec3(2.f * grow);
        const MeshData& mesh = Mesh(p.shape, size, p.angle);
        const Mat4 m = world * p.LocalMatrix();
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale;
        // the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        Color c = flat ? *flat : p.colour * tint;
        if (!flat) c.w *= renderer.alpha();
        uint8_t packed[4];
        PackColour(packed, c);
        GlTextureArray::Slot texture;
        if (!flat && !p.texture.empty() && _textures) texture = _textures->Find(p.texture);
        const float tile = p.textureTile.value_or(texture.tileMetres);
        LitStream& out = texture.layer > 0.f ? textured : plain;
        // Read anew for each primitive, because the two streams grow separately and may also be
        // one and the same.
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vec3 wp = Vec3(m * Vec4(mesh.positions[i], 1.f));
            const Vec3 wn = glm::normalize(normalMatrix * mesh.normals[i]);
            const Vec2 uv = texture.layer > 0.f ? mesh.TexCoord(i, tile) : Vec2(0.f);
            LitVertex v{{wp.x, wp.y, wp.z},
                        {wn.x, wn.y, wn.z},
                        {packed[0], packed[1], packed[2], packed[3]},
                        {uv.x, uv.y, texture.layer}};
            out.vertices.push_back(v);
        }
        for (uint32_t i : mesh.indices) out.indices.push_back(base + i);
    }
}

// Any difference in the matrix, however small, counts as a change. A new entry starts with an
// all-zero matrix, which no ordinary transform equals, so its first call bakes.
bool WorldBatcher::Refresh(const MeshRenderer& renderer, Baked& baked) {
    const Mat4& world = renderer.transform()->localToWorldMatrix();
    if (baked.version == renderer.version() && baked.matrix == world) return false;
    baked.plain.Clear();
    baked.textured.Clear();
    Bake(renderer, world, 0.f, nullptr, baked.plain, baked.textured);
    baked.version = renderer.version();
    baked.matrix = world;
    baked.bakedFrame = _frame;
    // What was resident is not what the renderer looks like now: its ranges are never drawn again.
    if (baked.residence == Baked::Residence::Resident) --_residentCount;
    // A settled renderer falls back too, and its wait starts again from bakedFrame.
    baked.residence = Baked::Residence::Streamed;
    return true;
}

void WorldBatcher::Append(const MeshRenderer& renderer, LitStream& plain, LitStream& textured) {
    Baked& baked = _baked[&renderer];
    Refresh(renderer, baked);
    AppendStream(baked.plain, plain);
    AppendStream(baked.textured, textured);
}

void WorldBatcher::AppendOpaque(const MeshRenderer& renderer, OpaqueBatch& out) {
    Baked& baked = _baked[&renderer];
    // Refresh has to be evaluated first: it takes a changed renderer out of Resident, so that
    // stale ranges are not handed out.
    if (!Refresh(renderer, baked) && baked.residence == Baked::Residence::Resident) {
        if (baked.plainRange.count > 0) out.residentPlain.push_back(baked.plainRange);
        if (baked.texturedRange.count > 0) out.residentTextured.push_back(baked.texturedRange);
        return;
    }
    // Baked at frame 100, it settles at the first call from frame 220 on. It is still streamed
    // below, as it has no valid ranges until a rebuild lays it out.
    if (baked.residence == Baked::Residence::Streamed && _frame - baked.bakedFrame >= kSettleFrames) {
        baked.residence = Baked::Residence::Settled;
        _settledWaiting = true;
    }
    AppendStream(baked.plain, out.plain);
    AppendStream(baked.textured, out.textured);
}

void WorldBatcher::AppendHull(const MeshRenderer& renderer, float width, LitStream& out) {
    // Hulls are few (highlighted objects only) and change colour often: baked every frame.
    const Color colour = renderer.outlineColor();
    // Bypasses the kept bakes, so the renderer's entry and residence stay untouched.
    Bake(renderer, renderer.transform()->localToWorldMatrix(), width, &colour, out, out);
}

// --- The resident stream

void WorldBatcher::BeginFrame() {
    ++_frame;
    // After a rebuild at frame 300, a renderer settling at 310 waits until 360, which lets others
    // that settle meanwhile share the same upload.
    if (_settledWaiting && _frame - _rebuiltFrame >= kRebuildFrames) RebuildResident();
}

// Every resident and settled renderer, laid out afresh: the places of those that changed or
// stopped since the last rebuild are dropped. Neighbours in the map go side by side (by a coarse
// grid of their positions) so that what one camera sees joins into few ranges.
void WorldBatcher::RebuildResident() {
    constexpr float kCell = 4.f;  // metres
    struct Entry {
        int64_t row, column;  // of the grid, along z and x
        float x;
        Baked* baked;
    };
    // Holds pointers to map values, which stay valid because nothing is inserted into or erased
    // from _baked during the rebuild.
    std::vector<Entry> entries;
    for (auto& [renderer, baked] : _baked) {
        if (baked.residence == Baked::Residence::Streamed) continue;
        const Vec3 at(baked.matrix[3]);
        // Floor keeps cells equal across zero: z of -1 falls in row -1 and z of 1 in row 0, where
        // truncation would put both in row 0.
        entries.push_back({static_cast<int64_t>(std::floor(at.z / kCell)),
                           static_cast<int64_t>(std::floor(at.x / kCell)), at.x, &baked});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.row, a.column, a.x) < std::tie(b.row, b.column, b.x);
    });
    // Can be emptied first because every entry keeps its own copy of its vertices, from which the
    // stream is refilled.
    _resident.Clear();
    std::vector<uint32_t> texturedIndices;
    for (const Entry& e : entries) {
        Baked& baked = *e.baked;
        auto base = static_cast<uint32_t>(_resident.vertices.size());
        _resident.vertices.insert(_resident.vertices.end(), baked.plain.vertices.begin(),
                                  baked.plain.vertices.end());
        baked.plainRange = AppendIndices(baked.plain, base, _resident.indices);
        base = static_cast<uint32_t>(_resident.vertices.size());
        _resident.vertices.insert(_resident.vertices.end(), baked.textured.vertices.begin(),
                                  baked.textured.vertices.end());
        // Counted from the start of texturedIndices for now; the range is not usable until the
        // shift below.
        baked.texturedRange = AppendIndices(baked.textured, base, texturedIndices);
        baked.residence = Baked::Residence::Resident;
    }
    // Textured indices after the plain ones: each kind's ranges are runs of one shader.
    const auto texturedStart = static_cast<uint32_t>(_resident.indices.size());
    _resident.indices.insert(_resident.indices.end(), texturedIndices.begin(), texturedIndices.end());
    // With 900 plain indices, a textured range starting at 36 moves to 936.
    for (const Entry& e : entries) e.baked->texturedRange.first += texturedStart;
    _residentCount = entries.size();
    _settledWaiting = false;
    _rebuiltFrame = _frame;
    // Ranges handed out earlier no longer fit the new layout, and the uploaded copy is out of
    // date.
    ++_generation;
}

// Entries are found by address, so this must run before another renderer can take the same one, or
// it would inherit the old entry. Erasing alone prompts no rebuild.
void WorldBatcher::Forget(const MeshRenderer* renderer) {
    auto it = _baked.find(renderer);
    if (it == _baked.end()) return;
    if (it->second.residence == Baked::Residence::Resident) --_residentCount;
    _baked.erase(it);
}

void WorldBatcher::ForgetAll() {
    _baked.clear();
    _resident.Clear();
    _residentCount = 0;
    _settledWaiting = false;
    // The stream was emptied here rather than at a rebuild, so the change has to be announced here
    // as well.
    ++_generation;
}

// --- Bounds

Bounds WorldBatcher::WorldBounds(const MeshRenderer& renderer) {
    Baked& baked = _baked[&renderer];
    // Tracked apart from the bake's version, so asking for bounds first does not make a missing
    // bake look current. Movement alone keeps the local box.
    if (baked.boundsVersion != renderer.version()) {
        baked.local = renderer.LocalBounds();
        baked.boundsVersion = renderer.version();
    }
    Bounds world;
    // Without this, the corners of an empty box would be taken in as real points.
    if (baked.local.empty) return world;
    const Mat4& m = renderer.transform()->localToWorldMatrix();
    // The bits of i pick the corner: 5 (binary 101) takes max x, min y, max z. All eight are
    // needed because rotation can make any of them the extreme; the result may be looser than the
    // primitives themselves.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? baked.local.max.x : baked.local.min.x,
                          (i & 2) ? baked.local.max.y : baked.local.min.y,
                          (i & 4) ? baked.local.max.z : baked.local.min.z);
        world.Encapsulate(Vec3(m * Vec4(corner, 1.f)));
    }
    return world;
}
