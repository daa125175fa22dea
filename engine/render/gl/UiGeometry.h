#pragma once
// Turns the frame's UiDrawList into triangles for two textures at once (the glyph atlas, and the
// texture array for sprites), split into batches only where the clip rect changes, so sprites keep
// their place in the back-to-front order without extra draw calls. Rounded corners and radial
// fills are tessellated here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderVertex.h"
#include "engine/render/UiDrawList.h"

class GlyphAtlas;

struct UiVertex {
    float position[2];  // pixels, origin bottom-left
    float uv[3];        // layer 0: glyph atlas coordinates; else sprite coordinates and texture array layer
    uint8_t colour[4];
};

class UiGeometry {
public:
    struct Batch {
        uint32_t firstIndex = 0, indexCount = 0;
        bool clipped = false;
        UiRect clip;
    };

    // The texture array layer of a sprite, loading it on first use; 0 when it cannot be loaded.
    using SpriteLayer = std::function<float(const std::string& name)>;

    void Build(const UiDrawList& list, const GlyphAtlas* atlas, const SpriteLayer& spriteLayer = {});
    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<Batch>& batches() const { return _batches; }

private:
    void Vertex(Vec2 p, Vec2 uv, const Color& c);
    void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& c);
    void Polygon(const std::vector<Vec2>& convex, const Color& c);  // a fan from the first point
    void RoundedRect(const UiRect& r, float radius, const Color& c);
    void FilledImage(const UiDrawCommand& cmd);
    void Text(const UiDrawCommand& cmd, const GlyphAtlas& atlas);
    void BeginBatch(const UiDrawCommand& cmd);

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    Vec2 _white{0.f};
    // The image being tessellated when it shows a sprite: vertices take their coordinates from it.
    const UiDrawCommand* _sprite = nullptr;
    float _spriteLayer = 0.f;
};
