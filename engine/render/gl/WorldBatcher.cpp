#include "engine/render/gl/WorldBatcher.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace {
void AppendStream(const LitStream& from, LitStream& to) {
    const auto base = static_cast<uint32_t>(to.vertices.size());
    to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
    to.indices.reserve(to.indices.size() + from.indices.size());
    for (uint32_t i : from.indices) to.indices.push_back(base + i);
}
}  // namespace

const MeshData& WorldBatcher::Mesh(PrimitiveShape shape, const Vec3& size, float angle) {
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

void WorldBatcher::Bake(const MeshRenderer& renderer, const Mat4& world, float grow, const Color* flat,
                        LitStream& plain, LitStream& textured) {
    const Color tint = renderer.tint();
    for (const ModelPrimitive& p : renderer.primitives()) {
        Vec3 size = p.size;
        if (grow > 0.f) size += Vec3(2.f * grow);
        const MeshData& mesh = Mesh(p.shape, size, p.angle);
        const Mat4 m = world * p.LocalMatrix();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        Color c = flat ? *flat : p.colour * tint;
        if (!flat) c.w *= renderer.alpha();
        uint8_t packed[4];
        PackColour(packed, c);
        GlTextureArray::Slot texture;
        if (!flat && !p.texture.empty() && _textures) texture = _textures->Find(p.texture);
        const float tile = p.textureTile.value_or(texture.tileMetres);
        LitStream& out = texture.layer > 0.f ? textured : plain;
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

void WorldBatcher::Append(const MeshRenderer& renderer, LitStream& plain, LitStream& textured) {
    const Mat4& world = renderer.transform()->localToWorldMatrix();
    Baked& baked = _baked[&renderer];
    if (baked.version != renderer.version() || baked.matrix != world) {
        baked.plain.Clear();
        baked.textured.Clear();
        Bake(renderer, world, 0.f, nullptr, baked.plain, baked.textured);
        baked.version = renderer.version();
        baked.matrix = world;
    }
    AppendStream(baked.plain, plain);
    AppendStream(baked.textured, textured);
}

void WorldBatcher::AppendHull(const MeshRenderer& renderer, float width, LitStream& out) {
    // Hulls are few (highlighted objects only) and change colour often: baked every frame.
    const Color colour = renderer.outlineColor();
    Bake(renderer, renderer.transform()->localToWorldMatrix(), width, &colour, out, out);
}

Bounds WorldBatcher::WorldBounds(const MeshRenderer& renderer) {
    Baked& baked = _baked[&renderer];
    if (baked.boundsVersion != renderer.version()) {
        baked.local = renderer.LocalBounds();
        baked.boundsVersion = renderer.version();
    }
    Bounds world;
    if (baked.local.empty) return world;
    const Mat4& m = renderer.transform()->localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? baked.local.max.x : baked.local.min.x,
                          (i & 2) ? baked.local.max.y : baked.local.min.y,
                          (i & 4) ? baked.local.max.z : baked.local.min.z);
        world.Encapsulate(Vec3(m * Vec4(corner, 1.f)));
    }
    return world;
}
