#pragma once
// Bakes MeshRenderers into world-space vertices on the CPU and appends them to one stream per
// pass, so a whole furnished map draws in a handful of calls. A renderer's baked vertices are kept
// until its transform, its primitives or its material change (~2 us per primitive to rebake).
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/gl/GlVertex.h"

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
    // The renderer as authored (tint and alpha applied).
    void Append(const MeshRenderer& renderer, LitStream& out);
    // A slightly larger copy of every primitive in one flat colour: the outline's hull.
    void AppendHull(const MeshRenderer& renderer, float width, LitStream& out);
    void Forget(const MeshRenderer* renderer) { _baked.erase(renderer); }
    void ForgetAll() { _baked.clear(); }

    const MeshData& Mesh(PrimitiveShape shape, const Vec3& size, float angle);

private:
    struct Baked {
        uint32_t version = 0;
        Mat4 matrix{0.f};
        LitStream stream;
    };
    void Bake(const MeshRenderer& renderer, const Mat4& world, float grow, const Color* flat, LitStream& out);

    std::unordered_map<const MeshRenderer*, Baked> _baked;
    std::map<std::tuple<int, float, float, float, float>, MeshData> _meshes;
};
