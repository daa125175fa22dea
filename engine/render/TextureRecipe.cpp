/*
 * Turns a recipe, a handful of numbers read from JSON, into texels. TextureRecipe::Read takes the
 * pattern first, because it decides which members and defaults apply, and reports problems to the
 * reader while still filling a recipe. Generate then samples the centre of each texel: surfaces go
 * through one colour function per pattern, while icons go to a single routine that turns signed
 * distances into soft edges. The irregular surface patterns draw on one seeded hash, and they tile
 * because cells and noise lattices are counted in whole periods across the texture.
 */
#include "engine/render/TextureRecipe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/assets/JsonReader.h"

// Sections: names, noise, the patterns, icons, reading, generating.

namespace {
// --- Names

constexpr std::array<std::string_view, 10> kNames = {
    "checker", "stripes", "planks", "grain", "tiles", "noise", "disc", "star", "rounded_rect", "portrait"};

const EnumNames<TexturePattern> kPatternNames{
    "texture pattern (checker, stripes, planks, grain, tiles, noise, disc, star, rounded_rect, portrait)",
    ParseTexturePattern, nullptr};

// Read uses this as the fallback for "line" and Generate uses it for a negative line, so a recipe
// built in code and one read from a file get the same width.
float DefaultLine(TexturePattern pattern) {
    switch (pattern) {
        case TexturePattern::Stripes:
            return 0.5f;
        case TexturePattern::Planks:
            return 0.05f;
        case TexturePattern::Tiles:
            return 0.06f;
        default:
            return 0.f;
    }
}

// --- Noise: integer hashing, so a recipe gives the same texels on every machine and run.

uint32_t Mix(uint32_t x) {
    // Xor-shifts and multiplications by odd numbers can each be undone in 32 bits, so two
    // different inputs never give the same output. Changing a constant changes the look of every
    // pattern that uses the hash.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Hash01(int a, int b, uint32_t seed) {
    // b is mixed with the seed before a joins in, so swapping a and b gives another value.
    // Negative inputs are fine: the cast to unsigned wraps.
    const uint32_t h =
        Mix(static_cast<uint32_t>(a) * 0x9e3779b1u ^ Mix(static_cast<uint32_t>(b) + seed * 0x85ebca6bu));
    // Only the top 24 bits are kept, which a float holds exactly, so the result stays below 1 and
    // cannot round up to it.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// The % operator keeps the sign of i, hence the second step: Wrap(-1, 4) goes -1, then 3, and
// stays 3. n must be positive.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease. Expects t in
// [0, 1].
float Smooth(float t) { return t * t * (3.f - 2.f * t); }

// Value noise on a lattice that repeats every (px, py) cells: sampled over whole periods it tiles.
float ValueNoise(float x, float y, int px, int py, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    // Wrapping the corner indices is what closes the lattice: with px = 4, cell 3 blends corners 3
    // and 0, the same corner 0 the next repeat starts from.
    auto at = [&](int i, int j) { return Hash01(Wrap(i, px), Wrap(j, py), seed); };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Four octaves over (s, t) in [0, 1), the first with (px, py) cells; about [0, 1].
float Fbm(float s, float t, int px, int py, uint32_t seed) {
    float sum = 0.f, amplitude = 0.5f, norm = 0.f;
    for (int octave = 0; octave < 4; ++octave) {
        // Coordinates and periods double together, so each octave still repeats over the whole
        // texture. The seed moves per octave to keep the layers from sharing lattice values.
        sum += amplitude * ValueNoise(s * static_cast<float>(px), t * static_cast<float>(py), px, py,
                                      seed + static_cast<uint32_t>(octave) * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        px *= 2;
        py *= 2;
    }
    // The amplitudes add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that brings the
    // sum back to the full range.
    return sum / norm;
}

// --- The patterns: each answers the colour at (s, t) in [0, 1), t down from the top row.

Color Checker(const TextureRecipe& r, float s, float t) {
    // Column plus row decides by parity. With scale 4, (0.3, 0.6) falls in column 1, row 2: 3 is
    // odd, so colourB. An odd scale would put two squares of one colour side by side across the
    // texture's edge.
    const int cell = static_cast<int>(std::floor(s * static_cast<float>(r.scale))) +
                     static_cast<int>(std::floor(t * static_cast<float>(r.scale)));
    return cell % 2 == 0 ? r.colourA : r.colourB;
}

Color Stripes(const TextureRecipe& r, float s, float line) {
    const float f = s * static_cast<float>(r.scale) - std::floor(s * static_cast<float>(r.scale));
    return f < 1.f - line ? r.colourA : r.colourB;
}

// Boards lie along u, `scale` of them across v, two to a row with their joints staggered.
Color Planks(const TextureRecipe& r, float s, float t, float line) {
    const float rows = static_cast<float>(r.scale);
    const float rowF = t * rows;
    const int row = static_cast<int>(std::floor(rowF));
    const float fy = rowF - static_cast<float>(row);
    const Color gap = r.colourB * Color(0.7f, 0.7f, 0.7f, 1.f);
    // Each row gives up half a gap at both of its sides, so two neighbours make one full gap, also
    // across the top and bottom edges when the texture repeats.
    if (fy < line * 0.5f || fy > 1.f - line * 0.5f) return gap;
    int board = 0;
    if (r.joints > 0) {
        // The hash shifts each row by part of a board. Over the full width `along` grows by
        // exactly `joints`, so the row meets itself at the texture's edge.
        const float along = s * static_cast<float>(r.joints) + Hash01(row, 7, r.seed);
        board = static_cast<int>(std::floor(along));
        const float fx = along - static_cast<float>(board);
        // A joint is as wide as the gap between rows, in texels.
        const float jointHalf = line * 0.5f * static_cast<float>(r.joints) / rows;
        if (fx < jointHalf || fx > 1.f - jointHalf) return gap;
    }
    // Few cells along the board and many across it stretch the noise into fibres: 4 by 18 at scale
    // 6.
    const float grainNoise = Fbm(s, t, 4, r.scale * 3, r.seed);
    // Three streaks per row make a whole number over the texture, which the sine needs to tile.
    // The noise shifts the phase by up to 2.5 turns to bend them.
    const float streak = 0.5f + 0.5f * std::sin((t * rows * 3.f + grainNoise * 2.5f) * 2.f * Mathf::PI);
    Color c = glm::mix(r.colourA, r.colourB, 0.28f * streak * streak + 0.12f * grainNoise);
    // The board cut by the texture's edge must get one tint on both sides: with joints 2 and a
    // shift of 0.6, s = 0.9 lies on board 2, which wraps to board 0. The max keeps Wrap from
    // dividing by zero when there are no joints, and the 11 keeps these hashes apart from the
    // stagger's 7.
    const float tint = 1.f + 0.14f * (Hash01(row, Wrap(board, std::max(1, r.joints)) + 11, r.seed) - 0.5f);
    // Boards darken a little towards their edges, so the gaps read as depth.
    const float shade = 0.9f + 0.1f * Smooth(Mathf::Clamp01(std::min(fy, 1.f - fy) * 6.f));
    return Color(Vec3(c) * tint * shade, c.w);
}

// Rings along u that wander, as sawn wood shows them.
Color Grain(const TextureRecipe& r, float s, float t) {
    const float wander = Fbm(s, t, 2, r.scale, r.seed);
    // The scale must be whole here too, so the sine ends the texture in the phase it began with.
    // The wander moves a ring by up to 1.6 turns.
    const float ring =
        0.5f + 0.5f * std::sin((t * static_cast<float>(r.scale) + wander * 1.6f) * 2.f * Mathf::PI);
    const float fine =
        ValueNoise(s * 8.f, t * static_cast<float>(r.scale) * 8.f, 8, r.scale * 8, r.seed + 7u);
    // Cubing thins the dark part of a ring: a ring value of 0.5 counts as only 0.125. The weights
    // reach 0.62 at most, so colourB never fully replaces colourA.
    return glm::mix(r.colourA, r.colourB, 0.5f * ring * ring * ring + 0.12f * fine);
}

Color Tiles(const TextureRecipe& r, float s, float t, float line) {
    const float n = static_cast<float>(r.scale);
    const float cx = s * n, cy = t * n;
    const int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
    const float fx = cx - static_cast<float>(ix), fy = cy - static_cast<float>(iy);
    // Distance to the nearest side as a fraction of a tile, at most 0.5 in the middle. Half the
    // grout belongs to each of two neighbouring tiles, hence line * 0.5 below.
    const float edge = std::min({fx, 1.f - fx, fy, 1.f - fy});
    if (edge < line * 0.5f) return r.colourB;
    // s and t stay below 1, so ix and iy stay within the scale and need no wrapping. The tint
    // moves the brightness by at most 3.5 percent either way.
    const float tint = 1.f + 0.07f * (Hash01(ix, iy, r.seed) - 0.5f);
    // A soft bevel at the rim and a faint cloud on the glaze.
    const float bevel = 0.93f + 0.07f * Smooth(Mathf::Clamp01((edge - line * 0.5f) / 0.08f));
    const float cloud = 0.97f + 0.03f * Fbm(s, t, r.scale * 2, r.scale * 2, r.seed + 3u);
    return Color(Vec3(r.colourA) * tint * bevel * cloud, r.colourA.w);
}

Color Noise(const TextureRecipe& r, float s, float t) {
    const float n = Fbm(s, t, r.scale, r.scale, r.seed);
    // Summed octaves crowd around the middle, so the contrast is stretched about 0.5: 0.3 becomes
    // 0.14, and values below about 0.22 or above 0.78 give a pure colour.
    return glm::mix(r.colourA, r.colourB, Mathf::Clamp01((n - 0.5f) * 1.8f + 0.5f));
}

// --- Icons: each shape is a signed distance in texels from the centre (negative inside), which
// turns into coverage over a fixed width, so edges are equally soft at every texture size.

constexpr float kEdgeTexels = 1.5f;

// The outline itself is half covered; 0.75 texels inside it gives 1 and 0.75 outside gives 0.
float Coverage(float distance) { return Mathf::Clamp01(0.5f - distance / kEdgeTexels); }

// The star's outline, clockwise from the point at `rotation`, in texels about the centre (y down).
std::vector<Vec2> StarOutline(const TextureRecipe& r, float radius) {
    std::vector<Vec2> outline;
    const int corners = 2 * r.points;
    for (int i = 0; i < corners; ++i) {
        // Points and notches alternate every half step, 36 degrees for five points. Taking sine
        // for x and minus cosine for y makes angle 0 point up while y runs down.
        const float angle = glm::radians(r.rotationDegrees) +
                            static_cast<float>(i) * Mathf::PI / static_cast<float>(r.points);
        const float reach = i % 2 == 0 ? radius : radius * r.inner;
        outline.emplace_back(std::sin(angle) * reach, -std::cos(angle) * reach);
    }
    return outline;
}

// Combines the distance to the nearest edge with an even-odd crossing test for the sign, so the
// notches of a star count as outside. Consecutive corners must differ, as the squared edge length
// is a divisor.
float PolygonDistance(const std::vector<Vec2>& outline, Vec2 p) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[j], b = outline[i];
        const Vec2 ab = b - a;
        const float along = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
        nearest = std::min(nearest, glm::length(p - a - ab * along));
        // The comparison treats a corner lying level with p as belonging to one side only, so a
        // ray through it is not counted twice. It also skips level edges, which would divide by
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// Folds p into one quadrant and measures from the centre of the corner's arc. With half 10 and
// corner 4, (10, 0) gives q = (4, -6) and a distance of 0, while the centre gives -10. The corner
// must not exceed half.
float RoundedRectDistance(Vec2 p, float half, float corner) {
    const Vec2 q = glm::abs(p) - Vec2(half - corner);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - corner;
}

TextureImage Icon(const TextureRecipe& r, int size) {
    TextureImage image = TextureImage::Filled(size, size, Color(0.f));
    image.tileMetres = 0.f;
    const float half = static_cast<float>(size) * 0.5f;
    // Everything from here on is in texels: at 256 with size 0.9 the radius is 115.2, and a rim of
    // 0.1 is 11.52 wide.
    const float radius = r.size * half;
    const float rimWidth = r.rim * radius;
    const std::vector<Vec2> outline =
        r.pattern == TexturePattern::Star ? StarOutline(r, radius) : std::vector<Vec2>{};
    // The highlight: a soft spot up and to the left, fading out over its outer part.
    const Vec2 shineCentre = Vec2(-0.3f, -0.35f) * radius;
    const float shineRadius = 0.45f * radius, shineFade = 0.3f * radius;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            float d = 0.f;
            switch (r.pattern) {
                case TexturePattern::Star:
                    d = PolygonDistance(outline, p);
                    break;
                case TexturePattern::RoundedRect:
                    d = RoundedRectDistance(p, radius, r.corner * radius);
                    break;
                default:
                    d = glm::length(p) - radius;
                    break;
            }
            // Outside the shape the texels keep the rim's colour at alpha 0, so filtering at the
            // edge blends towards the rim rather than black.
            const float fill = rimWidth > 0.f ? Coverage(d + rimWidth) : 1.f;
            // The fill's edge lies rimWidth inside the shape's edge, and colourB shows between the
            // two. Without a rim the fill is 1 everywhere, so the transparent texels carry colourA
            // instead.
            Color c = glm::mix(r.colourB, r.colourA, fill);
            if (r.highlight) {
                const float shine =
                    Smooth(Mathf::Clamp01((shineRadius - glm::length(p - shineCentre)) / shineFade));
                // Multiplying by fill keeps the shine off the rim, and the highlight's alpha sets
                // only its strength: the texel keeps its own alpha.
                c = Color(glm::mix(Vec3(c), Vec3(*r.highlight), r.highlight->w * shine * fill), c.w);
            }
            // Multiplied rather than assigned, so a translucent recipe colour stays translucent.
            c.w *= Coverage(d);
            image.SetTexel(x, y, c);
        }
    }
    return image;
}
}  // namespace

std::string ToString(TexturePattern pattern) {
    // The enum value is the index into kNames, so the two must keep the same order. A value
    // outside the list prints as its number; a negative one turns into a huge index and fails the
    // same test.
    const auto index = static_cast<size_t>(pattern);
    return index < kNames.size() ? std::string(kNames[index]) : std::to_string(static_cast<int>(pattern));
}

// Ignores case in `name` only, so the entries of kNames must stay lower case. The sizes are
// compared first because std::equal reads as many characters from `name` as the known name has.
std::optional<TexturePattern> ParseTexturePattern(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view known = kNames[i];
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return static_cast<TexturePattern>(i);
    }
    return std::nullopt;
}

// Both Read and Generate branch on this, so a new icon pattern left out here would be read and
// drawn as a surface.
bool IsIconPattern(TexturePattern pattern) {
    return pattern == TexturePattern::Disc || pattern == TexturePattern::Star ||
           pattern == TexturePattern::RoundedRect || pattern == TexturePattern::Portrait;
}

// --- Reading

namespace {
void ReadPortrait(JsonReader& reader, TextureRecipe& recipe) {
    reader.WarnUnknownMembers({"pattern", "model", "yaw", "pitch", "size", "outline", "notes"});
    recipe.model = reader.String("model");
    PortraitStyle& style = recipe.portrait;
    style.yawDegrees = reader.FloatOr("yaw", style.yawDegrees, ValueRange::Between(-180.0, 180.0));
    style.pitchDegrees = reader.FloatOr("pitch", style.pitchDegrees, ValueRange::Between(-90.0, 90.0));
    // The clamp raises very small sizes: 0.02 becomes 0.05.
    style.size = std::clamp(reader.FloatOr("size", style.size, ValueRange{0.0, 1.0, true}), 0.05f, 1.f);
    style.outline = reader.ColourOr("outline", style.outline);
    // An invisible outline also gets no width.
    if (style.outline.w <= 0.f) style.outlineWidth = 0.f;
    recipe.tileMetres = 0.f;
}

void ReadIcon(JsonReader& reader, TextureRecipe& recipe) {
    // Portraits share none of the colour and shape members below, so they leave before those are
    // read.
    if (recipe.pattern == TexturePattern::Portrait) return ReadPortrait(reader, recipe);
    switch (recipe.pattern) {
        case TexturePattern::Disc:
            reader.WarnUnknownMembers({"pattern", "colours", "size", "rim", "highlight", "notes"});
            break;
        case TexturePattern::Star:
            reader.WarnUnknownMembers(
                {"pattern", "colours", "size", "rim", "points", "inner", "rotation", "notes"});
            break;
        default:
            reader.WarnUnknownMembers({"pattern", "colours", "size", "rim", "corner", "notes"});
            break;
    }
    const std::vector<Color> colours =
        reader.List<Color>("colours", [](JsonReader& item) { return item.AsColour(); });
    // Without two colours the recipe keeps its defaults. Only an array gets the count error; a
    // missing member or a value of another type adds nothing here.
    if (colours.size() == 2) {
        recipe.colourA = colours[0];
        recipe.colourB = colours[1];
    } else if (reader.Has("colours") && reader.Member("colours").Json().is_array()) {
        reader.AddError("colours", "expected two colours (the fill, then the rim), got " +
                                       std::to_string(colours.size()));
    }
    recipe.size = reader.FloatOr("size", 0.9f, ValueRange{0.0, 1.0, true});
    recipe.rim = reader.FloatOr("rim", 0.f, ValueRange::Between(0.0, 0.5));
    if (recipe.pattern == TexturePattern::Disc && reader.Has("highlight"))
        recipe.highlight = reader.Colour("highlight");
    if (recipe.pattern == TexturePattern::Star) {
        recipe.points = reader.IntOr("points", 5, ValueRange::Between(3, 16));
        recipe.inner = reader.FloatOr("inner", 0.5f, ValueRange::Between(0.1, 0.95));
        recipe.rotationDegrees = reader.FloatOr("rotation", 0.f);
    }
    if (recipe.pattern == TexturePattern::RoundedRect)
        recipe.corner = reader.FloatOr("corner", 0.25f, ValueRange::Unit());
    // A bad value was reported; generating still needs a shape it can draw.
    recipe.size = std::clamp(recipe.size, 0.01f, 1.f);
    recipe.rim = std::clamp(recipe.rim, 0.f, 0.5f);
    // StarOutline divides by the number of points and needs at least three to enclose an area.
    recipe.points = std::clamp(recipe.points, 3, 16);
    recipe.inner = std::clamp(recipe.inner, 0.1f, 0.95f);
    recipe.corner = Mathf::Clamp01(recipe.corner);
    recipe.tileMetres = 0.f;
}
}  // namespace

TextureRecipe TextureRecipe::Read(JsonReader& reader) {
    TextureRecipe recipe;
    recipe.pattern = reader.Enum("pattern", kPatternNames);
    if (IsIconPattern(recipe.pattern)) {
        ReadIcon(reader, recipe);
        return recipe;
    }
    reader.WarnUnknownMembers({"pattern", "colours", "scale", "tile", "line", "joints", "seed", "notes"});
    const std::vector<Color> colours =
        reader.List<Color>("colours", [](JsonReader& item) { return item.AsColour(); });
    if (colours.size() == 2) {
        recipe.colourA = colours[0];
        recipe.colourB = colours[1];
    } else if (reader.Has("colours") && reader.Member("colours").Json().is_array()) {
        reader.AddError("colours", "expected two colours, got " + std::to_string(colours.size()));
    }
    // Unlike the other numbers here, scale is read without a fallback value.
    recipe.scale = reader.Int("scale", ValueRange::Between(1, 64));
    if (recipe.pattern == TexturePattern::Checker && recipe.scale % 2 != 0)
        reader.AddError("scale",
                        "expected an even number of squares, so the checker repeats without a seam, got " +
                            std::to_string(recipe.scale));
    // An odd checker scale is reported but kept; only values below 1 are raised, since the scale
    // serves as a divisor and as a noise period.
    recipe.scale = std::max(1, recipe.scale);
    recipe.tileMetres = reader.FloatOr("tile", 1.f, ValueRange::AtLeast(0.0));
    recipe.line = reader.FloatOr("line", DefaultLine(recipe.pattern), ValueRange::Between(0.0, 0.9));
    recipe.joints = reader.IntOr("joints", 2, ValueRange::Between(0, 16));
    recipe.seed = static_cast<uint32_t>(reader.IntOr("seed", 1, ValueRange::AtLeast(0)));
    return recipe;
}

TextureImage TextureRecipe::Generate(int pixels) const {
    // Must come before the icon test: IsIconPattern is true for portraits too, and Icon would draw
    // one as a disc.
    if (pattern == TexturePattern::Portrait) {
        TextureImage blank = TextureImage::Filled(pixels, pixels, Color(0.f));
        blank.tileMetres = 0.f;
        return blank;
    }
    if (IsIconPattern(pattern)) return Icon(*this, pixels);
    TextureImage image = TextureImage::Filled(pixels, pixels, Color(1.f));
    image.tileMetres = tileMetres;
    const float lineWidth = line < 0.f ? DefaultLine(pattern) : line;
    const int motifs = std::max(1, scale);
    // The patterns get a copy whose scale is at least 1, which also covers recipes built in code
    // that never went through Read.
    TextureRecipe r = *this;
    r.scale = motifs;
    for (int y = 0; y < pixels; ++y) {
        // Sampling at texel centres keeps t between 0.002 and 0.998 at 256 pixels, so the last row
        // and the first row of the next repeat are one ordinary step apart.
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels);
        for (int x = 0; x < pixels; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(pixels);
            Color c;
            switch (pattern) {
                case TexturePattern::Checker:
                    c = Checker(r, s, t);
                    break;
                case TexturePattern::Stripes:
                    c = Stripes(r, s, lineWidth);
                    break;
                case TexturePattern::Planks:
                    c = Planks(r, s, t, lineWidth);
                    break;
                case TexturePattern::Grain:
                    c = Grain(r, s, t);
                    break;
                case TexturePattern::Tiles:
                    c = Tiles(r, s, t, lineWidth);
                    break;
                case TexturePattern::Noise:
                    c = Noise(r, s, t);
                    break;
                default:
                    break;
            }
            image.SetTexel(x, y, c);
        }
    }
    return image;
}
