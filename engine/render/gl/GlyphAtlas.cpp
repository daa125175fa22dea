/*
 * Bakes a font into a one-channel texture and answers glyph, kerning and width queries from it.
 * Load must succeed first: it reads the file, packs the glyphs below a band of white rows,
 * converts stb_truetype's boxes to Glyph entries and uploads the pixels. Find maps a codepoint to
 * its entry through _ranges, and MeasureWidth adds up advances and kerning. Metrics are kept in
 * pixels at kBakeSize, so callers scale them by fontSize / kBakeSize.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace {
constexpr int kWidth = 1024, kHeight = 1024;
constexpr int kWhiteRows = 8;  // solid rows at the top of the texture

// The header holds stbtt_fontinfo as plain bytes, so only this file needs stb_truetype; the
// storage must already be sizeof(stbtt_fontinfo) long.
stbtt_fontinfo* Info(std::vector<unsigned char>& storage) {
    return reinterpret_cast<stbtt_fontinfo*>(storage.data());
}
const stbtt_fontinfo* Info(const std::vector<unsigned char>& storage) {
    return reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}
}  // namespace

GlyphAtlas::~GlyphAtlas() { Release(); }

void GlyphAtlas::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    _texture = 0;
}

bool GlyphAtlas::Load(const std::string& fontPath) {
    std::ifstream file(fontPath, std::ios::binary);
    if (!file) {
        Log::Error("UI font not found: " + fontPath + " (set \"font\" in assets/ui/theme.json)");
        return false;
    }
    // _font is a member because the font info keeps pointing into these bytes, which Kerning reads
    // long after Load returns.
    _font.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    _info.assign(sizeof(stbtt_fontinfo), 0);
    // The empty test comes first so that stb_truetype never reads from an empty buffer.
    if (_font.empty() ||
        !stbtt_InitFont(Info(_info), _font.data(), stbtt_GetFontOffsetForIndex(_font.data(), 0))) {
        Log::Error("UI font is not a TrueType font: " + fontPath);
        _font.clear();
        return false;
    }
    _scale = stbtt_ScaleForPixelHeight(Info(_info), kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(Info(_info), &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(gap) * _scale;

    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight, 0);
    std::fill(pixels.begin(), pixels.begin() + kWidth * kWhiteRows, 255);
    stbtt_pack_context pack;
    // The packer gets only the 1016 rows under the white band, so no glyph can overwrite it; 2 is
    // the padding between glyphs, which limits bleeding when filtered.
    stbtt_PackBegin(&pack, pixels.data() + kWidth * kWhiteRows, kWidth, kHeight - kWhiteRows, kWidth, 2,
                    nullptr);
    stbtt_PackSetOversampling(&pack, 1, 1);
    // Latin-1: the letters of player names in most European languages.
    _ranges = {{32, 95, 0}, {160, 96, 95}, {0x2022, 1, 191}, {0x2026, 1, 192}};
    // 95 + 96 + 1 + 1 glyphs; each range's start is the sum of the counts before it, so a new
    // range must extend both.
    std::vector<stbtt_packedchar> packed(193);
    bool ok = true;
    // The pack call stands before "&& ok" so that later ranges are still packed after one fails.
    for (const Range& r : _ranges)
        ok = stbtt_PackFontRange(&pack, _font.data(), 0, kBakeSize, static_cast<int>(r.first),
                                 static_cast<int>(r.count), packed.data() + r.start) != 0 &&
             ok;
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("UI font: some glyphs did not fit the atlas");

    _glyphs.resize(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = _glyphs[i];
        // Packed boxes count rows from below the white band, hence the added kWhiteRows.
        g.uv0 = Vec2(p.x0 / float(kWidth), (p.y0 + kWhiteRows) / float(kHeight));
        g.uv1 = Vec2(p.x1 / float(kWidth), (p.y1 + kWhiteRows) / float(kHeight));
        g.offset0 = Vec2(p.xoff, p.yoff);
        g.offset1 = Vec2(p.xoff2, p.yoff2);
        g.advance = p.xadvance;
    }
    // Row 4 of the 8 white rows, away from the glyphs, so that linear filtering blends white with
    // white.
    _whiteUv = Vec2(0.25f, (kWhiteRows * 0.5f) / float(kHeight));

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so v grows downward here, unlike in GlTextureArray.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, kHeight, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(uint32_t codepoint) const {
    // For 233 the second range matches: 95 + (233 - 160) gives entry 168.
    for (const Range& r : _ranges)
        if (codepoint >= r.first && codepoint < r.first + r.count)
            return &_glyphs[r.start + (codepoint - r.first)];
    // The test for '?' itself ends the recursion when even that is absent.
    return codepoint == '?' || _glyphs.empty() ? nullptr : Find('?');
}

float GlyphAtlas::Kerning(uint32_t a, uint32_t b) const {
    if (_info.empty()) return 0.f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(Info(_info), static_cast<int>(a), static_cast<int>(b))) *
           _scale;
}

float GlyphAtlas::MeasureWidth(std::string_view utf8, float fontSize) const {
    // The same walk UiGeometry::Text makes, so layout and drawing agree.
    std::vector<uint32_t> codepoints;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the sequence length; a byte fitting no pattern counts as
        // one character.
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xe  ? 3
                           : (c >> 3) == 0x1e ? 4
                                              : 1;
        // Drops the length bits: for C3 A9 the mask 0x1f leaves 3, then (3 << 6) | 0x29 gives 233.
        uint32_t cp = length == 1 ? c : c & (0x3f >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        codepoints.push_back(cp);
        i += length;
    }
    float width = 0.f;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        if (const Glyph* g = Find(codepoints[i])) width += g->advance;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < codepoints.size()) width += Kerning(codepoints[i], codepoints[i + 1]);
    }
    // 560 bake pixels at fontSize 28 give 280.
    return width * fontSize / kBakeSize;
}
