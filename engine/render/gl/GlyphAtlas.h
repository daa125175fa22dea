#pragma once
// The UI's font: glyphs of one TrueType file rasterised once into a single-channel texture
// (stb_truetype), mipmapped so that text of any size reads well. The top rows of the texture are
// solid white: flat shapes sample them, so the whole UI draws with one texture.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class GlyphAtlas {
public:
    struct Glyph {
        Vec2 uv0, uv1;          // texture coordinates of the glyph's box
        Vec2 offset0, offset1;  // box relative to the pen on the baseline, bake pixels, y down
        float advance = 0.f;    // bake pixels
    };
    static constexpr float kBakeSize = 56.f;  // pixel height the glyphs are rasterised at

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Reads the font file and uploads the texture; false (with a log line) when the file is
    // missing or not a font. Needs a current GL context.
    bool Load(const std::string& fontPath);
    bool loaded() const { return _texture != 0; }
    void Release();  // deletes the texture (the context must be current)
    GLuint texture() const { return _texture; }

    const Glyph* Find(uint32_t codepoint) const;  // '?' for characters the atlas lacks; null if none
    float Kerning(uint32_t a, uint32_t b) const;  // bake pixels
    float ascent() const { return _ascent; }      // bake pixels above the baseline
    float descent() const { return _descent; }    // below, negative
    float lineGap() const { return _lineGap; }
    Vec2 whiteUv() const { return _whiteUv; }
    // Width of a UTF-8 run at `fontSize` (the unit text is laid out in), kerning included.
    float MeasureWidth(std::string_view utf8, float fontSize) const;

private:
    struct Range {
        uint32_t first, count;
        size_t start;  // index into _glyphs
    };
    std::vector<uint8_t> _font;        // stb_truetype reads the file in place
    std::vector<unsigned char> _info;  // stbtt_fontinfo, kept opaque here
    std::vector<Glyph> _glyphs;
    std::vector<Range> _ranges;
    float _ascent = 0.f, _descent = 0.f, _lineGap = 0.f, _scale = 1.f;
    Vec2 _whiteUv{0.f};
    GLuint _texture = 0;
};
