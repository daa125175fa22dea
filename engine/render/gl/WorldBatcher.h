#pragma once
// Bakes MeshRenderers into world-space vertices on the CPU and appends them to one stream per
// pass, so a whole furnished map draws in a handful of calls. A renderer's baked vertices are kept
// until its transform, its primitives or its material change (~2 us per primitive to rebake).
// Textured primitives go to a stream of their own (a software rasteriser pays for texturing on
// every fragment of a shader that samples), but textures do not split it further: each vertex
// carries its layer of the texture array.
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

class WorldBatcher {
public:
    // Where primitives' texture names are looked up; null draws every primitive untextured.
    void SetTextures(GlTextureArray* textures) { _textures = textures; }

    // The renderer as authored (tint and alpha applied): its plain primitives to `plain`, its
    // textured ones to `textured` (the same stream is fine).
    void Append(const MeshRenderer& renderer, LitStream& plain, LitStream& textured);
    // A slightly larger copy of every primitive in one flat colour: the outline's hull.
    void AppendHull(const MeshRenderer& renderer, float width, LitStream& out);
    // Axis-aligned world bounds of the renderer's primitives, without baking them (for culling).
    Bounds WorldBounds(const MeshRenderer& renderer);
    void Forget(const MeshRenderer* renderer) { _baked.erase(renderer); }
    void ForgetAll() { _baked.clear(); }

    const MeshData& Mesh(PrimitiveShape shape, const Vec3& size, float angle);

private:
    struct Baked {
        uint32_t version = 0;
        Mat4 matrix{0.f};
        LitStream plain, textured;
        uint32_t boundsVersion = 0;
        Bounds local;  // of the primitives, in the renderer's space
    };
    // Textured primitives go to `textured`, the others (and every hull) to `plain`.
    void Bake(const MeshRenderer& renderer, const Mat4& world, float grow, const Color* flat,
              LitStream& plain, LitStream& textured);

    std::unordered_map<const MeshRenderer*, Baked> _baked;
    std::map<std::tuple<int, float, float, float, float>, MeshData> _meshes;
    GlTextureArray* _textures = nullptr;
};
