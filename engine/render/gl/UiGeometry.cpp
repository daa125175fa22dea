#include "engine/render/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/GlyphAtlas.h"

// Sections: batches and basic shapes, fills, text layout.

namespace {
// Segments of a rounded corner's quarter turn: at least this many, more for a larger radius so
// the chords stay within kArcTolerance of the arc.
constexpr int kMinCornerSegments = 8;
constexpr int kMaxCornerSegments = 32;
constexpr float kArcTolerance = 0.2f;  // pixels
constexpr float kFringe = 1.f;         // pixels across an edge over which a shape fades out
// How far a sharp vertex's fringe may reach along its bisector, as a multiple of kFringe / 2.
constexpr float kMaxMiter = 10.f;

int CornerSegments(float radius) {
    // The chord of an angle a on radius r lies r (1 - cos(a / 2)) ~ r a^2 / 8 inside the arc.
    const float segments = 0.5f * Mathf::PI / std::sqrt(8.f * kArcTolerance / std::max(radius, 1.f));
    return std::clamp(static_cast<int>(std::ceil(segments)), kMinCornerSegments, kMaxCornerSegments);
}

// Rects snap their edges to whole pixels: a fringe across an edge between two shapes would let
// what lies under both show through as a faint seam, and an edge on whole pixels needs none.
float ToWholePixel(float v) { return std::floor(v + 0.5f); }
UiRect Snapped(const UiRect& r) {
    return UiRect::MinMax({ToWholePixel(r.x), ToWholePixel(r.y)},
                          {ToWholePixel(r.x + r.width), ToWholePixel(r.y + r.height)});
}

// Decodes one UTF-8 character at `i`, advancing it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

struct LaidGlyph {
    uint32_t codepoint;
    Color colour;
};
}  // namespace

// --- Batches and basic shapes

namespace {
bool SameClip(const UiGeometry::Batch& b, const UiDrawCommand& cmd) {
    return b.clipped == cmd.clipped && (!cmd.clipped || b.clip == cmd.clip);
}
bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
UiRect Union(const UiRect& a, const UiRect& b) {
    return UiRect::MinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}
// Far enough back to find the batches of a screen's kinds, short enough to stay linear.
constexpr size_t kBatchLookBack = 16;
}  // namespace

void UiGeometry::PlaceCommand(const UiDrawCommand& cmd, Kind kind, size_t firstVertex) {
    if (_indices.empty()) return;
    Vec2 lo(_vertices[firstVertex].position[0], _vertices[firstVertex].position[1]), hi = lo;
    for (size_t i = firstVertex; i < _vertices.size(); ++i) {
        const Vec2 p(_vertices[i].position[0], _vertices[i].position[1]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const UiRect bounds = UiRect::MinMax(lo, hi);
    // Back through the batches drawn so far: the command may join one of its kind and clip when
    // nothing in the batches after that one lies under it.
    Pending* target = nullptr;
    const size_t stop = _pending.size() > kBatchLookBack ? _pending.size() - kBatchLookBack : 0;
    for (size_t i = _pending.size(); i-- > stop;) {
        Pending& p = _pending[i];
        if (p.batch.kind == kind && SameClip(p.batch, cmd)) {
            target = &p;
            break;
        }
        if (Overlaps(p.bounds, bounds)) break;
    }
    if (!target) {
        Pending p;
        p.batch.kind = kind;
        p.batch.clipped = cmd.clipped;
        p.batch.clip = cmd.clip;
        p.bounds = bounds;
        _pending.push_back(std::move(p));
        target = &_pending.back();
    } else {
        target->bounds = Union(target->bounds, bounds);
    }
    target->indices.insert(target->indices.end(), _indices.begin(), _indices.end());
    _indices.clear();
}

void UiGeometry::Build(const UiDrawList& list, const GlyphAtlas* atlas, const SpriteLayer& spriteLayer) {
    _vertices.clear();
    _indices.clear();
    _pending.clear();
    _batches.clear();
    _white = atlas && atlas->loaded() ? atlas->whiteUv() : Vec2(0.f);
    for (const UiDrawCommand& cmd : list.commands()) {
        const size_t firstVertex = _vertices.size();
        Kind kind = Kind::Shape;
        const UiRect& r = cmd.rect;
        switch (cmd.kind) {
            case UiDrawCommand::Kind::Rect:
                Rectangle(r, cmd.colour);
                break;
            case UiDrawCommand::Kind::RoundedRect:
                RoundedRect(r, cmd.cornerRadius, cmd.colour);
                break;
            case UiDrawCommand::Kind::Image:
                _spriteLayer = !cmd.sprite.empty() && spriteLayer ? spriteLayer(cmd.sprite) : 0.f;
                _sprite = _spriteLayer > 0.f ? &cmd : nullptr;
                if (_sprite) kind = Kind::Sprite;
                FilledImage(cmd);
                _sprite = nullptr;
                _spriteLayer = 0.f;
                break;
            case UiDrawCommand::Kind::Polygon:
                Polygon(cmd.outline, cmd.colour);
                break;
            case UiDrawCommand::Kind::Text:
                kind = Kind::Text;
                if (atlas && atlas->loaded()) Text(cmd, *atlas);
                break;
        }
        PlaceCommand(cmd, kind, firstVertex);
    }
    for (Pending& p : _pending) {
        p.batch.firstIndex = static_cast<uint32_t>(_indices.size());
        p.batch.indexCount = static_cast<uint32_t>(p.indices.size());
        _indices.insert(_indices.end(), p.indices.begin(), p.indices.end());
        _batches.push_back(p.batch);
    }
}

void UiGeometry::Vertex(Vec2 p, Vec2 uv, const Color& c) {
    if (_sprite) uv = _sprite->SpriteUv(p);
    UiVertex v{{p.x, p.y}, {uv.x, uv.y, _spriteLayer}, {}};
    PackColour(v.colour, c);
    _vertices.push_back(v);
}

void UiGeometry::Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& c) {
    const auto base = static_cast<uint32_t>(_vertices.size());
    const Vec2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
    const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) Vertex(corners[i], uvs[i], c);
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiGeometry::Rectangle(const UiRect& rect, const Color& c) {
    const UiRect r = Snapped(rect);
    Quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, _white, _white, c);
}

// The outline's points move half a fringe in to carry the full colour and half a fringe out to
// carry none, each along the mean of its two edges' normals scaled so both edges move by the
// same distance (as far as kMaxMiter allows at a sharp point).
void UiGeometry::Polygon(const std::vector<Vec2>& outline, const Color& c) {
    std::vector<Vec2>& points = _points;
    points.clear();
    constexpr float kSamePoint = 1e-4f;  // pixels squared
    for (const Vec2& p : outline)
        if (points.empty() || glm::dot(p - points.back(), p - points.back()) > kSamePoint)
            points.push_back(p);
    while (points.size() > 1 &&
           glm::dot(points.front() - points.back(), points.front() - points.back()) <= kSamePoint)
        points.pop_back();
    const size_t n = points.size();
    if (n < 3) return;
    float doubleArea = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n];
        doubleArea += a.x * b.y - b.x * a.y;
    }
    if (doubleArea == 0.f || !std::isfinite(doubleArea)) return;
    const float outward = doubleArea > 0.f ? 1.f : -1.f;  // counter-clockwise (y up): right of each edge
    std::vector<Vec2>& normals = _normals;
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 d = glm::normalize(points[(i + 1) % n] - points[i]);
        normals[i] = outward * Vec2(d.y, -d.x);
    }
    Color clear = c;
    clear.w = 0.f;
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        Vec2 miter = 0.5f * (normals[(i + n - 1) % n] + normals[i]);
        const float lengthSquared = glm::dot(miter, miter);
        if (lengthSquared > 1e-6f) miter *= std::min(1.f / lengthSquared, kMaxMiter * kMaxMiter);
        const Vec2 offset = miter * (0.5f * kFringe);
        Vertex(points[i] - offset, _white, c);      // base + 2 i: inside
        Vertex(points[i] + offset, _white, clear);  // base + 2 i + 1: outside
    }
    for (uint32_t i = 1; i + 1 < n; ++i)
        _indices.insert(_indices.end(), {base, base + 2 * i, base + 2 * i + 2});
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t in0 = base + 2 * i, out0 = in0 + 1;
        const uint32_t in1 = base + 2 * ((i + 1) % static_cast<uint32_t>(n)), out1 = in1 + 1;
        _indices.insert(_indices.end(), {in0, out0, out1, in0, out1, in1});
    }
}

void UiGeometry::RoundedRect(const UiRect& rect, float radius, const Color& c) {
    const UiRect r = Snapped(rect);
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    if (radius < 0.5f) {
        Rectangle(r, c);
        return;
    }
    // Corner centres counter-clockwise from the bottom-right; each arc turns a quarter. Where the
    // corners meet (a circle, a pill) the repeated points are dropped by Polygon.
    const Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius},
                             {r.x + radius, r.y + radius}};
    const int segments = CornerSegments(radius);
    std::vector<Vec2> outline;
    outline.reserve(4 * (segments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * Mathf::PI + corner * 0.5f * Mathf::PI;
        for (int s = 0; s <= segments; ++s) {
            const float a = start + 0.5f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            outline.push_back(centres[corner] + radius * Vec2(std::cos(a), std::sin(a)));
        }
    }
    Polygon(outline, c);
}

// --- Fills

void UiGeometry::FilledImage(const UiDrawCommand& cmd) {
    const UiRect& r = cmd.rect;
    const float amount = cmd.fillAmount;
    if (amount <= 0.f) return;
    switch (cmd.fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const UiRect part = cmd.FilledRect();
            if (cmd.cornerRadius > 0.f)
                RoundedRect(part, cmd.cornerRadius, cmd.colour);
            else
                Rectangle(part, cmd.colour);
            return;
        }
        case FillMethod::Radial360: {
            // A pie of the rect's inscribed ellipse, starting at the top (origin 0) or bottom. A
            // whole turn is the ellipse alone: the pie's straight sides would show as a seam.
            const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
            const Vec2 radius(r.width * 0.5f, r.height * 0.5f);
            const float start = cmd.fillOrigin == 0 ? 0.5f * Mathf::PI : -0.5f * Mathf::PI;
            const bool whole = amount >= 1.f;
            const float sweep = 2.f * Mathf::PI * std::min(amount, 1.f) * (cmd.fillClockwise ? -1.f : 1.f);
            const int turnSegments = std::max(64, 4 * CornerSegments(std::max(radius.x, radius.y)));
            const int segments =
                std::max(2, static_cast<int>(static_cast<float>(turnSegments) * std::min(amount, 1.f)));
            std::vector<Vec2> outline;
            outline.reserve(static_cast<size_t>(segments) + 2);
            if (!whole) outline.push_back(centre);
            for (int s = 0; s <= segments; ++s) {
                const float a = start + sweep * static_cast<float>(s) / static_cast<float>(segments);
                outline.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
            }
            Polygon(outline, cmd.colour);
            return;
        }
    }
}

// --- Text layout

void UiGeometry::Text(const UiDrawCommand& cmd, const GlyphAtlas& atlas) {
    const float scale = cmd.fontSize / GlyphAtlas::kBakeSize;
    const float lineHeight = (atlas.ascent() - atlas.descent() + atlas.lineGap()) * scale;
    std::vector<LaidGlyph> glyphs;
    for (const TextSpan& span : cmd.spans)
        for (size_t i = 0; i < span.text.size();)
            glyphs.push_back({NextCodepoint(span.text, i), span.colour});

    auto advanceOf = [&](size_t i) {
        const GlyphAtlas::Glyph* g = atlas.Find(glyphs[i].codepoint);
        float a = g ? g->advance : 0.f;
        if (i + 1 < glyphs.size()) a += atlas.Kerning(glyphs[i].codepoint, glyphs[i + 1].codepoint);
        return a * scale;
    };
    // Lines as [begin, end) ranges of glyphs; wrapping breaks after the last space that fits.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t begin = 0;
    float width = 0.f;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].codepoint == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.f;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = advanceOf(i);
        if (cmd.wrap && width + a > cmd.rect.width && glyphs[i].codepoint != ' ') {
            if (lastSpace != SIZE_MAX) {
                lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                width = 0.f;
                for (size_t k = begin; k < i; ++k) width += advanceOf(k);
                lastSpace = SIZE_MAX;
            } else if (i > begin) {
                // A word wider than the line breaks between characters, as the UI's layout does.
                lines.push_back({begin, i, width});
                begin = i;
                width = 0.f;
            }
        }
        if (glyphs[i].codepoint == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += a;
    }
    lines.push_back({begin, glyphs.size(), width});

    const int align = static_cast<int>(cmd.align);
    const int column = align % 3, row = align / 3;  // 0 upper, 1 middle, 2 lower
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const UiRect& r = cmd.rect;
    // Top of the text block, in y-up pixels.
    float top = row == 0   ? r.y + r.height
                : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                           : r.y + blockHeight;
    for (const Line& line : lines) {
        const float baseline = top - (atlas.ascent() + atlas.lineGap() * 0.5f) * scale;
        float x = column == 0   ? r.x
                  : column == 1 ? r.x + (r.width - line.width) * 0.5f
                                : r.x + r.width - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (const GlyphAtlas::Glyph* g = atlas.Find(glyphs[i].codepoint);
                g && glyphs[i].codepoint != ' ') {
                // Glyph offsets are y-down from the baseline; the UI is y-up.
                const Vec2 p0(x + g->offset0.x * scale, baseline - g->offset1.y * scale);
                const Vec2 p1(x + g->offset1.x * scale, baseline - g->offset0.y * scale);
                Quad(p0, p1, Vec2(g->uv0.x, g->uv1.y), Vec2(g->uv1.x, g->uv0.y), glyphs[i].colour);
            }
            x += advanceOf(i);
        }
        top -= lineHeight;
    }
}
