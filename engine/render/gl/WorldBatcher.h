#pragma once
// Bakes MeshRenderers into world-space vertices on the CPU and appends them to one stream per
// pass, so a whole furnished map draws in a handful of calls. A renderer's baked vertices are kept
// until its transform, its primitives or its material change (~2 us per primitive to rebake).
// Textured primitives go to a stream of their own (a software rasteriser pays for texturing on
// every fragment of a shader that samples), but textures do not split it further: each vertex
// carries its layer of the texture array.
//
// Most of a map never moves. A renderer whose bake has not changed for kSettleFrames becomes
// resident: its vertices join the resident stream, which the renderer uploads once (again only
// when more renderers settle, at most every kRebuildFrames), and each frame names only the ranges
// of it that the camera sees. A resident renderer that changes leaves it at once and is streamed
// with the moving things until it settles again.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/gl/GlTextureArray.h"

class MeshRenderer;

struct LitStream {
    std::vector<LitVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// A run of indices in the resident stream.
struct ResidentRange {
    uint32_t first = 0, count = 0;
};

// What one camera draws of the opaque world: resident ranges (plain and textured primitives
// apart) and the streamed rest.
struct OpaqueBatch {
    std::vector<ResidentRange> residentPlain, residentTextured;
    LitStream plain, textured;
    void Clear() {
        residentPlain.clear();
        residentTextured.clear();
        plain.Clear();
        textured.Clear();
    }
    // Joins each range to the one before it where the two touch in the resident stream
    // (neighbours in the map often lie side by side there), keeping the order they came in: the
    // order they are drawn in.
    void MergeRanges();
};

class WorldBatcher {
public:
    static constexpr uint32_t kSettleFrames = 120;  // unchanged this long (2 s at 60 Hz): resident
    static constexpr uint32_t kRebuildFrames = 60;  // at least this long between rebuilds

    // Once a frame, before any Append: counts the frame and rebuilds the resident stream when
    // renderers have settled since the last rebuild (and kRebuildFrames have passed).
    void BeginFrame();
    // Where primitives' texture names are looked up; null draws every primitive untextured.
    void SetTextures(GlTextureArray* textures) { _textures = textures; }

    // The renderer as authored (tint and alpha applied): its plain primitives to `plain`, its
    // textured ones to `textured` (the same stream is fine).
    void Append(const MeshRenderer& renderer, LitStream& plain, LitStream& textured);
    // An opaque renderer: its ranges when it is resident and unchanged, else streamed (and, once
    // it has stayed unchanged kSettleFrames, put forward to be resident at the next rebuild).
    void AppendOpaque(const MeshRenderer& renderer, OpaqueBatch& out);
    // The resident stream: indices are of its own vertices. The generation changes with each
    // rebuild; the renderer uploads the stream when it does.
    const LitStream& resident() const { return _resident; }
    uint64_t residentGeneration() const { return _generation; }
    size_t residentRenderers() const { return _residentCount; }
    // A slightly larger copy of every primitive in one flat colour: the outline's hull.
    void AppendHull(const MeshRenderer& renderer, float width, LitStream& out);
    // Axis-aligned world bounds of the renderer's primitives, without baking them (for culling).
    Bounds WorldBounds(const MeshRenderer& renderer);
    // A renderer that stops (or every renderer): drops its bake, and its place in the resident
    // stream, which is never drawn again.
    void Forget(const MeshRenderer* renderer);
    void ForgetAll();

    const MeshData& Mesh(PrimitiveShape shape, const Vec3& size, float angle);

private:
    struct Baked {
        uint32_t version = 0;
        Mat4 matrix{0.f};
        LitStream plain, textured;
        uint32_t boundsVersion = 0;
        Bounds local;             // of the primitives, in the renderer's space
        uint64_t bakedFrame = 0;  // when the bake last changed
        enum class Residence : uint8_t {
            Streamed,  // streamed every frame
            Settled,   // unchanged kSettleFrames: resident at the next rebuild
            Resident,  // drawn from its ranges
        };
        Residence residence = Residence::Streamed;
        ResidentRange plainRange, texturedRange;
    };
    // Re-bakes the renderer when its transform or primitives changed since its bake; true when it did.
    bool Refresh(const MeshRenderer& renderer, Baked& baked);
    void RebuildResident();
    // Textured primitives go to `textured`, the others (and every hull) to `plain`.
    void Bake(const MeshRenderer& renderer, const Mat4& world, float grow, const Color* flat,
              LitStream& plain, LitStream& textured);

    std::unordered_map<const MeshRenderer*, Baked> _baked;
    std::map<std::tuple<int, float, float, float, float>, MeshData> _meshes;
    GlTextureArray* _textures = nullptr;
    LitStream _resident;
    uint64_t _generation = 0;
    uint64_t _frame = 0;
    uint64_t _rebuiltFrame = 0;
    size_t _residentCount = 0;
    bool _settledWaiting = false;  // some renderer is Settled
};
