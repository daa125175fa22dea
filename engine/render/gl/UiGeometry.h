#pragma once
// Turns the frame's UiDrawList into triangles for one texture (the glyph atlas), split into
// batches only where the clip rect changes. Rounded corners and radial fills are tessellated here.
#include <cstdint>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlVertex.h"

class GlyphAtlas;

class UiGeometry {
public:
    struct Batch {
        uint32_t firstIndex = 0, indexCount = 0;
        bool clipped = false;
        UiRect clip;
    };

    void Build(const UiDrawList& list, const GlyphAtlas* atlas);
    const std::vector<FlatVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<Batch>& batches() const { return _batches; }

private:
    void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& c);
    void Polygon(const std::vector<Vec2>& convex, const Color& c);  // a fan from the first point
    void RoundedRect(const UiRect& r, float radius, const Color& c);
    void FilledImage(const UiDrawCommand& cmd);
    void Text(const UiDrawCommand& cmd, const GlyphAtlas& atlas);
    void BeginBatch(const UiDrawCommand& cmd);

    std::vector<FlatVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    Vec2 _white{0.f};
};
