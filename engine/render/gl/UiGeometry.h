#pragma once
// Turns the frame's UiDrawList into triangles, in batches of one kind each: plain shapes (no
// texture read), text (the glyph atlas) and sprites (the texture array). A software rasteriser
// pays for every texture read of a shader on every pixel, taken or not, and most of the UI's
// pixels are plain panels, so each kind has a shader of its own. A command joins the latest batch
// of its kind and clip that nothing drawn after it overlaps, so the back-to-front order holds where
// it shows and a screen draws in a few calls. Rounded corners and radial fills are tessellated here.
// Shapes and sprites smooth their own edges (the window has no multisampling): rects snap to whole
// pixels, and curved or slanted outlines (corners, discs, dials) get a fringe one pixel wide whose
// colour fades to nothing outside, which gives every pixel the edge crosses about the share of it
// the shape covers.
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
    enum class Kind : int32_t {
        Shape,   // the vertex colour alone
        Text,    // the glyph atlas's coverage times the colour
        Sprite,  // a layer of the texture array times the colour
    };
    struct Batch {
        uint32_t firstIndex = 0, indexCount = 0;
        Kind kind = Kind::Shape;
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
    // Without edge smoothing: glyphs (their atlas coverage is smooth already).
    void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& c);
    // An axis-aligned rectangle of a shape or sprite, on whole pixels.
    void Rectangle(const UiRect& r, const Color& c);
    // A smoothed polygon, either winding: a fan from the first point (convex, or seen whole from
    // it), edges of the outline given in order. Repeated points are dropped.
    void Polygon(const std::vector<Vec2>& outline, const Color& c);
    void RoundedRect(const UiRect& r, float radius, const Color& c);
    void FilledImage(const UiDrawCommand& cmd);
    void Text(const UiDrawCommand& cmd, const GlyphAtlas& atlas);
    // Files the command's triangles (those in _indices past `first`) into a batch.
    void PlaceCommand(const UiDrawCommand& cmd, Kind kind, size_t firstVertex);

    // A batch while the list is built: its triangles and the screen area they cover.
    struct Pending {
        Batch batch;
        std::vector<uint32_t> indices;
        UiRect bounds;
    };

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;  // of the command being built, then of every batch in order
    std::vector<Pending> _pending;
    std::vector<Batch> _batches;
    std::vector<Vec2> _points, _normals;  // Polygon's, kept to save allocations
    Vec2 _white{0.f};
    // The image being tessellated when it shows a sprite: vertices take their coordinates from it.
    const UiDrawCommand* _sprite = nullptr;
    float _spriteLayer = 0.f;
};
